// What the browser test and the play-throughs share: the built folder served from 127.0.0.1, the
// game's console lines and running screens, fingers and a gamepad put into the page.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css',
                '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json', '.data': 'application/octet-stream' };

function serve(folder) {
  const dir = path.resolve(folder);
  return new Promise(resolve => {
    const server = http.createServer((req, res) => {
      const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
      const file = path.join(dir, path.normalize(name));
      if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
        res.writeHead(404);
        res.end();
        return;
      }
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
      fs.createReadStream(file).pipe(res);
    });
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

const sleep = ms => new Promise(r => setTimeout(r, ms));

// The console since the last call, and the lines the game printed.
async function consoleLines(b) {
  const entries = await b.log();
  return entries.map(e => ({ level: e.level, text: e.message.replace(/^\S+ \S+ "?/, '').replace(/"$/, '')
                                                        .replace(/\\t/g, '\t').replace(/\\"/g, '"') }));
}
const errorsOf = lines => lines.filter(l => l.level === 'SEVERE').map(l => l.text);

async function open(b, base, query) {
  await b.go(base + query);
  await b.waitFor('return window.bootbrawlReady !== undefined || window.bootbrawlExit !== undefined', 60000, 'the game to start');
}
const screens = b => b.run('return Module.UTF8ToString(Module._bb_running_screens())');
async function waitForScreen(b, pattern, timeoutMs, what) {
  const end = Date.now() + timeoutMs;
  let now = '';
  while (Date.now() < end) {
    now = await screens(b);
    if (pattern.test(now)) return now;
    await sleep(100);
  }
  throw new Error('not on ' + what + ' (on "' + now + '")');
}

// Fingers on the page (CSS pixels), all down together, held, then all up.
async function touch(b, points, holdMs = 100) {
  const touchPoints = points.map(([x, y], i) => ({ x, y, id: i + 1 }));
  await b.cdp('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints });
  await sleep(holdMs);
  await b.cdp('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// A phone's screen in Chromium's emulation, upright or turned (CSS pixels, 3 device pixels each).
function phone(b, upright) {
  const [width, height] = upright ? [390, 844] : [844, 390];
  return b.cdp('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 3, mobile: true,
    screenOrientation: upright ? { type: 'portraitPrimary', angle: 0 } : { type: 'landscapePrimary', angle: 90 } });
}

// A gamepad of the standard layout, there from the page's start (the browser lists it through
// navigator.getGamepads): window.bbPad.press(i, down) presses its button i (0 = A, 1 = B,
// 9 = start, 12 to 15 = up, down, left, right).
const PAD_SCRIPT = `(() => {
  const pad = { id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
                timestamp: 1, axes: [0, 0, 0, 0],
                buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
  window.bbPad = { press(i, down) { pad.buttons[i] = { pressed: down, touched: down, value: down ? 1 : 0 };
                                    pad.timestamp = performance.now(); } };
  navigator.getGamepads = () => [pad, null, null, null];
})();`;
const PAD = { A: 0, B: 1, START: 9, UP: 12, DOWN: 13, LEFT: 14, RIGHT: 15 };
async function pressPad(b, button, holdMs = 150) {
  await b.run('window.bbPad.press(arguments[0], true)', PAD[button]);
  await sleep(holdMs);
  await b.run('window.bbPad.press(arguments[0], false)', PAD[button]);
}

module.exports = { serve, sleep, consoleLines, errorsOf, open, screens, waitForScreen, touch, phone, PAD_SCRIPT, pressPad };
