// The browser build in a real headless Chromium (Debian's chromium and chromium-driver), served
// from 127.0.0.1 as a static folder:
//   node web/test/browser-test.js SITE_DIR DESKTOP_PROGRAM
// Each check prints "ok - ..." or "FAIL - ..."; the exit code is 1 when one failed.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { Browser } = require('./webdriver');
const { decodePng } = require('./png');
const { serve, sleep, consoleLines, errorsOf, open, screens, waitForScreen, touch, phone, PAD_SCRIPT,
        pressPad } = require('./site');

const [site, desktop] = process.argv.slice(2);
if (!site || !desktop) {
  console.error('usage: browser-test.js SITE_DIR DESKTOP_PROGRAM');
  process.exit(2);
}

// The desktop program's output for the same options.
function desktopRun(args) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'bootbrawl-web-test-'));
  try {
    return execFileSync(desktop, [...args, '--data-dir', data], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
}

let failures = 0;
async function check(name, body) {
  try {
    await body();
    console.log('ok - ' + name);
  } catch (e) {
    ++failures;
    console.log('FAIL - ' + name + ': ' + (e && e.message ? e.message : e));
  }
}
function expect(condition, message) { if (!condition) throw new Error(message); }

const WIDTH = 1136, HEIGHT = 640;

(async () => {
  const server = await serve(site);
  const base = 'http://127.0.0.1:' + server.address().port + '/';
  const b = await Browser.start({ width: WIDTH, height: HEIGHT });
  // The page's viewport exactly the desktop's default window.
  await b.cdp('Emulation.setDeviceMetricsOverride', { width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, mobile: false });
  try {
    await check('the page loads without a console error', async () => {
      await open(b, base, '');
      await sleep(1500);
      const errors = errorsOf(await consoleLines(b));
      expect(errors.length === 0, errors.join(' | '));
    });

    await check('the menu draws as the desktop draws it, with either renderer', async () => {
      const shot = path.join(os.tmpdir(), 'bootbrawl-web-test-menu.png');
      desktopRun(['--offscreen', '--fast', '--frames', '600', '--scene', 'menu', '--seed', '1', '--screenshot', shot]);
      const native = decodePng(fs.readFileSync(shot));
      fs.rmSync(shot, { force: true });
      // The software renderer into a 2D canvas, as the page chooses where WebGL runs on the
      // processor (here), and WebGL, as on a machine with a GPU.
      for (const renderer of ['software', 'gpu']) {
        // A seeded start at full speed (no consent dialog, as off-screen on the desktop), looked
        // at once the menu's opening is over.
        await open(b, base, '?scene=menu&seed=1&fast&renderer=' + renderer);
        await sleep(4000);
        // A canvas keeps the kind of context it was first asked for.
        const context = await b.run("return document.getElementById('canvas').getContext('2d') ? '2d' : 'webgl'");
        expect(context === (renderer === 'software' ? '2d' : 'webgl'), `${renderer}: the canvas draws with ${context}`);
        await b.run("document.getElementById('fullscreen').style.display = 'none'");
        const webPng = await b.screenshot();
        if (process.env.BB_WEB_TEST_SHOTS)
          fs.writeFileSync(path.join(process.env.BB_WEB_TEST_SHOTS, `menu-web-${renderer}.png`), webPng);
        const web = decodePng(webPng);
        await b.run("document.getElementById('fullscreen').style.display = ''");
        expect(web.width === native.width && web.height === native.height,
               `${renderer}: sizes ${web.width}x${web.height} and ${native.width}x${native.height}`);
        // Mean largest-channel difference over a rectangle of the desktop's picture.
        const difference = (x0, y0, x1, y1) => {
          let total = 0;
          for (let y = y0; y < y1; ++y)
            for (let x = x0; x < x1; ++x) {
              const i = (y * web.width + x) * 4;
              let d = 0;
              for (let k = 0; k < 3; ++k) d = Math.max(d, Math.abs(web.pixels[i + k] - native.pixels[i + k]));
              total += d;
            }
          return total / ((x1 - x0) * (y1 - y0));
        };
        // The whole picture, where the rays turn and balls and sparkles move on, and the parts
        // that stand still: the four mode buttons with their texts and the coin counter.
        const whole = difference(0, 0, WIDTH, HEIGHT);
        const still = { '1 PLAYER': [245, 332, 552, 418], '2 PLAYERS': [585, 332, 892, 418],
                        TOURNAMENT: [258, 450, 538, 522], CHALLENGES: [598, 450, 878, 522], coins: [935, 30, 1060, 72] };
        const parts = Object.entries(still).map(([name, r]) => [name, difference(...r)]);
        console.log(`# menu, ${renderer}: mean difference ${whole.toFixed(2)} of 255; ` +
                    parts.map(([n, d]) => `${n} ${d.toFixed(2)}`).join(', '));
        expect(whole < 20, renderer + ': the pictures differ as a whole');
        for (const [name, d] of parts) expect(d < 10, `${renderer}: ${name} differs`);
        await consoleLines(b);
      }
    });

    await check('keys take 1 PLAYER, team selection and PLAY into a match', async () => {
      await b.go('about:blank');
      await open(b, base, '?scene=menu');
      await waitForScreen(b, /GameStart/i, 10000, 'the menu');
      await sleep(2500);  // the menu's opening and the consent dialog of a first start
      // Enter shows the focus frame (on ACCEPT) and presses it; the first arrow then shows the frame
      // on CHALLENGES, from where 1 PLAYER is left and up.
      for (const key of ['Enter', 'Enter', 'ArrowDown', 'ArrowLeft', 'ArrowUp', 'Enter']) {
        await b.key(key);
        await sleep(400);
      }
      await waitForScreen(b, /Shop/i, 10000, 'team selection');
      await sleep(2000);
      // The first arrow shows the frame on the video button in the middle; down is the row of
      // flags (pressing one chooses that country), and PLAY is at its right end.
      await b.key('ArrowDown');
      await sleep(300);
      await b.key('ArrowDown');
      await sleep(300);
      for (let i = 0; i < 8 && !/GameScene/.test(await screens(b)); ++i) {
        await b.key('ArrowRight');
        await sleep(300);
        await b.key('Enter');
        await sleep(1200);
      }
      await waitForScreen(b, /GameScene/, 10000, 'a match');
      const errors = errorsOf(await consoleLines(b));
      expect(errors.length === 0, errors.join(' | '));
    });

    await check('a touch presses a button', async () => {
      await open(b, base, '?scene=menu');
      await waitForScreen(b, /MainMenu|GameStart/i, 10000, 'the menu');
      await sleep(1500);
      await b.cdp('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
      // 1 PLAYER, where the desktop draws it.
      await touch(b, [[397, 372]], 120);
      await waitForScreen(b, /Shop/i, 10000, 'team selection after the touch');
      await b.cdp('Emulation.setTouchEmulationEnabled', { enabled: false });
    });

    await check('a gamepad moves the focus frame and presses 1 PLAYER', async () => {
      const { identifier } = await b.cdp('Page.addScriptToEvaluateOnNewDocument', { source: PAD_SCRIPT });
      try {
        await open(b, base, '?scene=menu');
        await waitForScreen(b, /GameStart/i, 10000, 'the menu');
        await sleep(1500);
        // The first press shows the frame on 2 PLAYERS; 1 PLAYER is left of it.
        for (const button of ['DOWN', 'LEFT', 'A']) {
          await pressPad(b, button);
          await sleep(400);
        }
        await waitForScreen(b, /Shop/i, 10000, 'team selection after the gamepad');
      } finally {
        await b.cdp('Page.removeScriptToEvaluateOnNewDocument', { identifier });
      }
    });

    await check('on a phone held upright the game waits to be turned, then fills the turned screen', async () => {
      await b.cdp('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
      await phone(b, true);
      try {
        await b.go(base + '?scene=menu');
        // The program and its resources downloaded (or their gzip copies).
        await b.waitFor(`return new Set(performance.getEntriesByType('resource').filter(e => e.responseEnd > 0)
                          .map(e => (/bootbrawl\.(wasm|data)(\.gz)?$/.exec(e.name) || [])[1]).filter(Boolean)).size === 2`,
                        60000, 'the game to download');
        await sleep(1000);
        expect(await b.run("return !document.getElementById('turn').classList.contains('hidden')"),
               'no request to turn the phone');
        expect(await b.run('return window.bootbrawlReady === undefined'), 'the game started upright');
        await phone(b, false);
        await b.waitFor('return window.bootbrawlReady !== undefined', 30000, 'the game to start once turned');
        await waitForScreen(b, /GameStart/i, 10000, 'the menu');
        await sleep(1500);
        // The help button sits in the top left corner of the phone's wide screen: in a game laid
        // out for an upright screen that place would be the bar beside the picture.
        await touch(b, [[90, 32]]);
        await waitForScreen(b, /GameHelp/, 10000, 'the help card after a touch in the corner');
      } finally {
        await b.cdp('Emulation.setDeviceMetricsOverride', { width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, mobile: false });
        await b.cdp('Emulation.setTouchEmulationEnabled', { enabled: false });
      }
    });

    await check('a seeded demo plays the desktop\'s matches, in the page and in Node', async () => {
      const matchLines = text => text.split('\n').filter(t => t.startsWith('match over:'));
      for (const seed of ['1', '2', '4']) {
        const args = ['--headless', '--autoplay', '--matches', '2', '--seed', seed];
        const native = matchLines(desktopRun([...args, '--no-java']));
        expect(native.length === 2, `the desktop played ${native.length} matches with seed ${seed}`);
        // A first start in the page too: no data folder left by the checks before.
        await b.go(base + 'icon.svg');
        const cleared = await b.runAsync(`const finish = arguments[arguments.length - 1];
          const request = indexedDB.deleteDatabase('/data');
          request.onsuccess = () => finish('ok');
          request.onerror = request.onblocked = () => finish('not deleted');`);
        expect(cleared === 'ok', 'the stored data folder was ' + cleared);
        await consoleLines(b);
        await open(b, base, `?headless&autoplay&matches=2&seed=${seed}`);
        await b.waitFor('return window.bootbrawlExit !== undefined', 60000, 'the demo to end');
        const page = matchLines((await consoleLines(b)).map(l => l.text).join('\n'));
        expect(page.join('\n') === native.join('\n'), `seed ${seed}: the page's "${page.join(' / ')}", ` +
                                                       `the desktop's "${native.join(' / ')}"`);
        const node = matchLines(execFileSync('node', ['--no-experimental-fetch', path.join(__dirname, 'node-demo.js'), site, ...args],
                                             { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'],
                                               env: { ...process.env, NODE_PATH: '/usr/share/nodejs' } }));
        expect(node.join('\n') === native.join('\n'), `seed ${seed}: Node's "${node.join(' / ')}", ` +
                                                       `the desktop's "${native.join(' / ')}"`);
      }
    });

    // The free gift, opened by the demo: each start with the gift scene credits 200 coins.
    async function giftBalance() {
      await b.go('about:blank');
      await consoleLines(b);  // what the pages before said
      await open(b, base, '?scene=gift&autoplay&fast&verbose');
      const end = Date.now() + 30000;
      const lines = [];
      while (Date.now() < end) {
        lines.push(...(await consoleLines(b)).map(l => l.text));
        const credit = lines.map(t => /coins: \+(\d+)[^(]*\(balance (\d+)/.exec(t)).find(Boolean);
        if (credit) {
          await sleep(500);
          await b.waitFor('return !Module.dataPending()', 10000, 'the save to reach IndexedDB');
          return { added: Number(credit[1]), balance: Number(credit[2]), lines };
        }
        await sleep(200);
      }
      throw new Error('no gift was credited');
    }

    let balance = 0;
    await check('the coins earned are there after a reload', async () => {
      const first = await giftBalance();
      const second = await giftBalance();
      console.log(`# coins: ${first.balance}, then ${second.balance} after a reload and +${second.added}`);
      expect(second.balance === first.balance + second.added, 'the first gift was lost');
      balance = second.balance;
    });

    await check('the coins earned are there after the tab is closed and a new one opened', async () => {
      const closed = await b.send('GET', '/window');
      const { handle } = await b.send('POST', '/window/new', { type: 'tab' });
      await b.send('DELETE', '/window');
      await b.send('POST', '/window', { handle });
      expect(!(await b.send('GET', '/window/handles')).includes(closed), 'the first tab is still open');
      const next = await giftBalance();
      console.log(`# coins: ${next.balance} in a new tab after +${next.added}`);
      expect(next.balance === balance + next.added, `balance ${next.balance}, ${balance} before +${next.added}`);
      balance = next.balance;
    });

    await check('a damaged IndexedDB entry loads as a damaged file does', async () => {
      // ShopData.dat gets garbage bytes (as a damaged file on the desktop), challenge.dat an entry
      // that holds no file at all; Game.dat, with the coins, stays.
      const done = await b.runAsync(`
        const finish = arguments[arguments.length - 1];
        const open = indexedDB.open('/data', 21);
        open.onsuccess = () => {
          const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
          const store = tx.objectStore('FILE_DATA');
          store.put({ timestamp: new Date(), mode: 33188, contents: new Uint8Array([1, 2, 3, 4, 5, 6, 7]) },
                    '/data/ShopData.dat');
          store.put({ timestamp: new Date(), mode: 33188, contents: 'not bytes' }, '/data/challenge.dat');
          tx.oncomplete = () => { open.result.close(); finish('ok'); };
          tx.onerror = () => finish(String(tx.error));
        };
        open.onerror = () => finish('no database');`);
      expect(done === 'ok', done);
      const third = await giftBalance();
      const native = 'ShopData: ShopData.dat holds no skin lists, only the free skins are owned';
      expect(third.lines.some(t => t.includes(native)), 'no "' + native + '"');
      expect(third.lines.some(t => t.includes('the stored /data/challenge.dat is damaged and left out')),
             'no word of the damaged challenge.dat');
      expect(third.balance === balance + third.added, `balance ${third.balance}, ${balance} before +${third.added}`);
    });
  } finally {
    await b.quit();
    server.close();
  }
  console.log(failures ? `${failures} browser checks failed` : 'every browser check passed');
  process.exit(failures ? 1 : 0);
})().catch(e => {
  console.error(e);
  process.exit(1);
});
