// The browser build's budgets, measured (nothing asserted):
//   node web/test/budgets.js SITE_DIR DESKTOP_PROGRAM
// first-visit transfer, time to an interactive menu in headless Chromium, the demo's match time
// per wall second in Node against the desktop program, and the match's frame times at 1136x640.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { Browser } = require('./webdriver');

const [site, desktop] = process.argv.slice(2);
const sleep = ms => new Promise(r => setTimeout(r, ms));
const playRate = text => {
  const m = /played (\d+) matches: ([\d.]+) s of play in ([\d.]+) s/.exec(text);
  return m ? { play: Number(m[2]), wall: Number(m[3]), rate: Number(m[2]) / Number(m[3]) } : null;
};

(async () => {
  const server = require('http').createServer((req, res) => {
    const name = new URL(req.url, 'http://x').pathname.replace(/^\/+/, '') || 'index.html';
    const file = path.join(path.resolve(site), path.normalize(name));
    if (!fs.existsSync(file) || fs.statSync(file).isDirectory()) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': { '.wasm': 'application/wasm', '.js': 'text/javascript', '.html': 'text/html', '.css': 'text/css' }[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  }).listen(0, '127.0.0.1');
  await new Promise(r => server.on('listening', r));
  const base = 'http://127.0.0.1:' + server.address().port + '/';

  const b = await Browser.start();
  await b.cdp('Emulation.setDeviceMetricsOverride', { width: 1136, height: 640, deviceScaleFactor: 1, mobile: false });
  await b.go(base + '?scene=menu');
  await b.waitFor('return window.bootbrawlReady !== undefined', 60000, 'the menu');
  const load = await b.run(`const nav = performance.getEntriesByType('navigation')[0];
    const bytes = performance.getEntriesByType('resource').reduce((n, r) => n + (r.transferSize || r.encodedBodySize || 0),
                                                                   nav.transferSize || nav.encodedBodySize || 0);
    return { bytes, ready: window.bootbrawlReady, loaded: nav.loadEventEnd };`);
  console.log(`first visit: ${(load.bytes / 1048576).toFixed(2)} MiB (${(load.bytes / 1e6).toFixed(2)} million bytes) ` +
              'transferred (budget 10 MB)');
  console.log(`menu interactive ${(load.ready / 1000).toFixed(2)} s after navigation, ` +
              `${((load.ready - load.loaded) / 1000).toFixed(2)} s after the load event (budget 2 s)`);

  // The browser's own frame intervals on an empty page first, for how steady this machine is now.
  const percentiles = list => {
    const sorted = list.slice().sort((x, y) => x - y);
    return { median: sorted[sorted.length >> 1], p99: sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * 0.99))],
             count: sorted.length };
  };
  await b.go('about:blank');
  const idle = percentiles(await b.runAsync(`const finish = arguments[arguments.length - 1];
    const intervals = []; let last = 0;
    const tick = t => { if (last) intervals.push(t - last); last = t;
                        if (intervals.length < 600) requestAnimationFrame(tick); else finish(intervals); };
    requestAnimationFrame(tick);`));
  console.log(`empty page: frame interval median ${idle.median.toFixed(2)} ms, 99th percentile ${idle.p99.toFixed(2)} ms`);

  // Frames of a computer-played match drawn at 1136x640, with the renderer the page chooses and
  // then with the other one: the browser's frame intervals, the page's own work in each frame
  // (the game's frame callback: update, draw and the handing over of the picture to the canvas,
  // timed around every requestAnimationFrame callback) and the program's --stats.
  await b.cdp('Page.addScriptToEvaluateOnNewDocument', { source: `
    const request = window.requestAnimationFrame.bind(window);
    window.frameIntervals = []; window.frameWork = [];
    window.requestAnimationFrame = callback => request(t => {
      const start = performance.now();
      try { callback(t); } finally { if (window.bootbrawlReady) window.frameWork.push(performance.now() - start); }
    });
    let last = 0;
    const tick = t => {
      if (window.bootbrawlReady) { if (last) window.frameIntervals.push(t - last); last = t; }
      if (window.bootbrawlExit === undefined) request(tick);
    };
    request(tick);` });
  const ms = p => `median ${p.median.toFixed(2)} ms, 99th percentile ${p.p99.toFixed(2)} ms`;
  let chosen = null;
  for (const force of [null, 'other']) {
    const renderer = force && (chosen === 'software' ? 'gpu' : 'software');
    await b.log();
    await b.go(base + '?scene=match-1p&autoplay&stats&frames=1800' + (renderer ? '&renderer=' + renderer : ''));
    await b.waitFor('return window.bootbrawlReady !== undefined', 60000, 'the match');
    await sleep(1000);
    const size = await b.run(`const c = document.getElementById('canvas');
      return c.width + 'x' + c.height + ' pixels shown at ' + c.clientWidth + 'x' + c.clientHeight;`);
    await b.waitFor('return window.bootbrawlExit !== undefined', 180000, 'the 1800 frames');
    const frames = await b.run('return { renderer: window.bootbrawlRenderer, intervals: window.frameIntervals, work: window.frameWork }');
    if (!force) chosen = frames.renderer;
    const interval = percentiles(frames.intervals), work = percentiles(frames.work);
    console.log(`match in Chromium at 1136x640, ${frames.renderer} (${force ? 'asked for in the address' : "the page's choice"}): ` +
                `frame interval ${ms(interval)} over ${interval.count} frames (budget 16.7 ms); ` +
                `the page's work per frame ${ms(work)}; canvas ${size}`);
    for (const l of await b.log()) {
      const m = /(update|draw|longest)[^"]*/.exec(l.message);
      if (m && /percentile|longest/.test(m[0])) console.log('  program: ' + m[0].replace(/\\"/g, '"'));
      const why = /page: drawing with[^"]*/.exec(l.message);
      if (why) console.log('  ' + why[0].replace(/\\"/g, '"'));
    }
  }
  await b.quit();
  server.close();

  const args = ['--headless', '--autoplay', '--matches', '3', '--seed', '4'];
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'bootbrawl-budget-'));
  const native = playRate(execFileSync(desktop, [...args, '--data-dir', data], { encoding: 'utf8' }));
  fs.rmSync(data, { recursive: true, force: true });
  const wasm = playRate(execFileSync('node', ['--no-experimental-fetch', path.join(__dirname, 'node-demo.js'), site, ...args],
                                     { encoding: 'utf8', env: { ...process.env, NODE_PATH: '/usr/share/nodejs' } }));
  console.log(`demo, 3 matches: desktop ${native.rate.toFixed(0)} s of play per second, WebAssembly in Node ` +
              `${wasm.rate.toFixed(0)} (${(wasm.rate / native.rate).toFixed(2)}x; budget 0.5x)`);
})().catch(e => { console.error(e); process.exit(1); });
