// A small WebDriver client over plain HTTP for Debian's chromium and chromium-driver: enough for
// the browser test and the page's benchmarks (sessions, scripts, keys, pointer and touch actions,
// screenshots, the console's log and Chrome's DevTools commands).
'use strict';
const { spawn } = require('child_process');
const http = require('http');
const net = require('net');

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.listen(0, '127.0.0.1', () => { const port = s.address().port; s.close(() => resolve(port)); });
    s.on('error', reject);
  });
}

function request(port, method, path, body) {
  return new Promise((resolve, reject) => {
    const data = body === undefined ? null : JSON.stringify(body);
    const req = http.request({ host: '127.0.0.1', port, method, path,
      headers: data ? { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(data) } : {} },
    res => {
      let text = '';
      res.setEncoding('utf8');
      res.on('data', c => (text += c));
      res.on('end', () => {
        let json = null;
        try { json = JSON.parse(text); } catch (e) { return reject(new Error(method + ' ' + path + ': ' + text)); }
        if (res.statusCode >= 400 || (json.value && json.value.error))
          return reject(new Error(method + ' ' + path + ': ' + JSON.stringify(json.value)));
        resolve(json.value);
      });
    });
    req.on('error', reject);
    if (data) req.write(data);
    req.end();
  });
}

const KEYS = { Enter: '\uE007', ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
               Escape: '\uE00C', F11: '\uE03B', Space: ' ' };

class Browser {
  static async start({ width = 1136, height = 640, mobile = null } = {}) {
    const port = await freePort();
    const driver = spawn('chromedriver', ['--port=' + port], { stdio: 'ignore' });
    for (let i = 0; i < 100; ++i) {
      try { await request(port, 'GET', '/status'); break; } catch (e) { await new Promise(r => setTimeout(r, 100)); }
    }
    const args = ['--headless=new', '--window-size=' + width + ',' + height, '--hide-scrollbars',
                  '--mute-audio', '--enable-unsafe-swiftshader', '--disable-gpu-sandbox'];
    // Chromium's sandbox cannot start as root (CI machines run as root).
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const chromeOptions = { binary: '/usr/bin/chromium', args };
    if (mobile) chromeOptions.mobileEmulation = { deviceMetrics: mobile };
    const caps = { capabilities: { alwaysMatch: { browserName: 'chrome', 'goog:chromeOptions': chromeOptions,
                                                 'goog:loggingPrefs': { browser: 'ALL' } } } };
    const session = await request(port, 'POST', '/session', caps);
    const b = new Browser();
    b.port = port;
    b.driver = driver;
    b.id = session.sessionId;
    if (!mobile) await b.send('POST', '/window/rect', { width, height }).catch(() => {});
    return b;
  }
  send(method, path, body) { return request(this.port, method, '/session/' + this.id + path, body); }
  go(url) { return this.send('POST', '/url', { url }); }
  run(script, ...args) { return this.send('POST', '/execute/sync', { script, args }); }
  runAsync(script, ...args) { return this.send('POST', '/execute/async', { script, args }); }
  async waitFor(script, timeoutMs, what) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const v = await this.run(script);
      if (v) return v;
      if (Date.now() > end) throw new Error('timed out waiting for ' + (what || script));
      await new Promise(r => setTimeout(r, 100));
    }
  }
  // Console lines since the last call: [{level, message}].
  log() { return this.send('POST', '/se/log', { type: 'browser' }); }
  cdp(cmd, params = {}) { return this.send('POST', '/goog/cdp/execute', { cmd, params }); }
  // A busy machine can keep the renderer from answering in time: asked again then.
  async screenshot() {
    for (let attempt = 1; ; ++attempt) {
      try {
        return Buffer.from(await this.send('GET', '/screenshot'), 'base64');
      } catch (e) {
        if (attempt === 3 || !/timeout/i.test(e.message)) throw e;
      }
    }
  }
  async key(name, holdMs = 80) {
    const value = KEYS[name] || name;
    await this.send('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions: [
      { type: 'keyDown', value }, { type: 'pause', duration: holdMs }, { type: 'keyUp', value }] }] });
  }
  async pointer(type, x, y, holdMs = 80) {
    await this.send('POST', '/actions', { actions: [{ type: 'pointer', id: type, parameters: { pointerType: type },
      actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), duration: 0 },
                { type: 'pointerDown', button: 0 }, { type: 'pause', duration: holdMs },
                { type: 'pointerUp', button: 0 }] }] });
    await this.send('DELETE', '/actions').catch(() => {});
  }
  async quit() {
    await this.send('DELETE', '').catch(() => {});
    this.driver.kill();
  }
}

module.exports = { Browser, freePort };
