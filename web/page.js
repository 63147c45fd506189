// The page around the game: what the browser must offer, the options from the address, the data
// folder kept in IndexedDB, the loading bar, the canvas, full screen, portrait, and the offline
// copy (sw.js). Sound starts at the first gesture by SDL's own means.
//
// The address's parameters are the program's options: ?autoplay&matches=1&seed=4 runs as
// "--autoplay --matches 1 --seed 4" does on the desktop.
'use strict';
(function () {
  const $ = id => document.getElementById(id);
  const canvas = $('canvas');

  function problem(text) {
    $('loading').classList.add('hidden');
    $('problem-text').textContent = text;
    $('problem').classList.remove('hidden');
  }
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    problem('This browser cannot run WebAssembly, which BootBrawl needs. ' +
            'Please open the page in a current Chrome, Firefox, Safari or Edge.');
    return;
  }
  if (!window.indexedDB) {
    problem('This browser keeps no IndexedDB storage here (a private window may turn it off), ' +
            'so BootBrawl could not keep your coins and progress. Please open the page in a normal window.');
    return;
  }

  const args = [];
  for (const [name, value] of new URLSearchParams(location.search)) {
    args.push('--' + name);
    if (value !== '') args.push(value);
  }
  const DATA = '/data';

  // --- which renderer draws ----------------------------------------------------------------------
  // Where the browser's WebGL is rasterised on the processor (no graphics card, or one the browser
  // will not use), SDL's software renderer drawing into a 2D canvas costs the processor less than
  // the emulated GPU. A GPU draws through WebGL. ?renderer=software or ?renderer=gpu decides instead.
  function webglRenderer() {
    try {
      const gl = document.createElement('canvas').getContext('webgl');
      if (!gl) return null;
      const info = gl.getExtension('WEBGL_debug_renderer_info');
      const name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
      const lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return name;
    } catch (e) {
      return null;
    }
  }
  if (!args.includes('--headless')) {
    let why = 'as the address asks';
    if (!args.includes('--renderer')) {
      const webgl = webglRenderer();
      const emulated = webgl === null || /SwiftShader|llvmpipe|softpipe/i.test(webgl);
      args.push('--renderer', emulated ? 'software' : 'gpu');
      why = webgl === null ? 'there is no WebGL' : 'WebGL is ' + webgl;
    }
    window.bootbrawlRenderer = args[args.indexOf('--renderer') + 1] === 'software' ? 'software' : 'webgl';
    console.log('page: drawing with ' + (window.bootbrawlRenderer === 'software'
      ? "the game's software renderer into a 2D canvas" : 'WebGL') + ' (' + why + ')');
  }

  // --- the data folder: IndexedDB, read before main, written back after every save ----------
  // Read entry by entry, so that one damaged entry is left out (the game then makes that file
  // anew, as it does for a damaged file on the desktop) instead of stopping the whole load.
  const bytesOf = c => (ArrayBuffer.isView(c) ? new Uint8Array(c.buffer, c.byteOffset, c.byteLength)
                       : c instanceof ArrayBuffer ? new Uint8Array(c) : null);
  function loadData(done) {
    const FS = Module.FS;
    FS.mkdir(DATA);
    FS.mount(FS.filesystems.IDBFS, {}, DATA);
    const open = indexedDB.open(DATA, 21);  // the database and version the IDBFS file system uses
    open.onupgradeneeded = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA'))
        db.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
    };
    open.onerror = () => { console.warn('data: IndexedDB cannot be opened; nothing is kept', open.error); done(); };
    open.onsuccess = () => {
      const db = open.result;
      const cursor = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').openCursor();
      const files = [];
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (c) { files.push([String(c.key), c.value]); c.continue(); return; }
        files.sort((a, b) => a[0].length - b[0].length);  // folders before what is in them
        for (const [path, entry] of files) {
          try {
            if (!path.startsWith(DATA + '/') || !entry || typeof entry.mode !== 'number')
              throw new Error('not an entry');
            if (FS.isDir(entry.mode)) {
              FS.mkdirTree(path);
            } else if (FS.isFile(entry.mode) && bytesOf(entry.contents)) {
              FS.writeFile(path, bytesOf(entry.contents));
            } else {
              throw new Error('no contents, but ' + Object.prototype.toString.call(entry.contents));
            }
            const when = entry.timestamp instanceof Date ? entry.timestamp.getTime() : Date.now();
            FS.utime(path, when, when);
          } catch (e) {
            console.warn('data: the stored ' + path + ' is damaged and left out (' + e.message + ')');
          }
        }
        db.close();
        done();
      };
      cursor.onerror = () => { console.warn('data: IndexedDB cannot be read', cursor.error); db.close(); done(); };
    };
  }

  // After a save: one write-back at a time, and one more if saves came meanwhile. IDBFS writes
  // a sync's changes in one transaction, so a closed tab loses at most the saves since the last.
  let syncing = false, again = false, cleared = false;
  function persistData() {
    if (cleared) return;
    if (syncing) { again = true; return; }
    syncing = true;
    Module.FS.syncfs(false, err => {
      syncing = false;
      if (err) console.warn('data: the saves could not be written to IndexedDB', err);
      if (again) { again = false; persistData(); }
    });
  }
  // Delete-data: the whole store goes, and nothing is written back after it.
  let cleaning = null;
  function clearData() {
    cleared = true;
    cleaning = new Promise(done => {
      const open = indexedDB.open(DATA, 21);
      open.onsuccess = () => {
        const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
        tx.objectStore('FILE_DATA').clear();
        tx.oncomplete = () => { open.result.close(); done(); };
        tx.onerror = () => { console.warn('data: the store could not be cleared', tx.error); done(); };
      };
      open.onerror = () => done();
    });
  }

  // --- loading -------------------------------------------------------------------------------
  function setProgress(fraction, text) {
    $('progress').style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    if (text) $('status').textContent = text;
  }

  // The program and its resources, fetched before the program starts. Where the browser can
  // unpack gzip, their gzip copies come (about half the bytes; no host setting needed).
  const packed = typeof DecompressionStream === 'function' && typeof TransformStream === 'function';
  function download(names) {
    const loaded = names.map(() => 0), totals = names.map(() => 0);
    const sum = list => list.reduce((a, b) => a + b, 0);
    const report = () => {
      const total = sum(totals);
      if (total) setProgress(sum(loaded) / total, 'Loading… ' + Math.round(sum(loaded) / 1048576) + ' of ' +
                             Math.round(total / 1048576) + ' MB');
    };
    return Promise.all(names.map((name, i) => fetch(packed ? name + '.gz' : name).then(response => {
      if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
      if (!packed) return response.arrayBuffer();
      totals[i] = Number(response.headers.get('Content-Length')) || 0;
      const counted = response.body.pipeThrough(new TransformStream({
        transform(chunk, out) { loaded[i] += chunk.byteLength; report(); out.enqueue(chunk); } }));
      return new Response(counted.pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
    })));
  }

  // --- the page never scrolls, zooms or selects under a finger ---------------------------------
  for (const type of ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'dblclick', 'wheel'])
    document.addEventListener(type, e => { if (e.target === canvas || e.cancelable) e.preventDefault(); },
                              { passive: false });
  document.addEventListener('selectstart', e => e.preventDefault());
  // Keys the game uses would scroll the page or move the focus.
  window.addEventListener('keydown', e => {
    if (['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', ' ', 'Tab', 'F11'].includes(e.key)) e.preventDefault();
    if (e.key === 'F11' && !e.repeat) toggleFullscreen();
  }, { capture: true });

  // --- full screen, rotation -----------------------------------------------------------------
  function toggleFullscreen() {
    if (document.fullscreenElement) { document.exitFullscreen().catch(() => {}); return; }
    const done = document.documentElement.requestFullscreen
      ? document.documentElement.requestFullscreen({ navigationUI: 'hide' }) : null;
    if (done) done.then(() => screen.orientation && screen.orientation.lock &&
                               screen.orientation.lock('landscape').catch(() => {})).catch(() => {});
  }
  $('fullscreen').addEventListener('click', () => { toggleFullscreen(); canvas.focus(); });

  // A phone held upright is asked to be turned; the game is laid out again on every change of
  // the window's shape (SDL follows the window's resize events). The screens are laid out for the
  // window's shape at the start, so a page opened upright starts the game only once turned:
  // started upright, the game would keep an upright shape's area between wide bars.
  const portraitPhone = window.matchMedia('(orientation: portrait) and (pointer: coarse)');
  let whenTurned = null;
  function layout() {
    $('turn').classList.toggle('hidden', !portraitPhone.matches);
    window.dispatchEvent(new Event('resize'));
    if (whenTurned && !portraitPhone.matches) {
      const go = whenTurned;
      whenTurned = null;
      go();
    }
  }
  portraitPhone.addEventListener('change', layout);
  window.addEventListener('orientationchange', () => setTimeout(layout, 50));
  layout();

  // --- the privacy page: links, and the deletion of the player's data ---------------------------
  const services = window.BootBrawlServices;
  $('privacy-close').addEventListener('click', () => $('privacy').classList.add('hidden'));
  $('privacy-delete').addEventListener('click', () => {
    $('privacy').classList.add('hidden');
    services.deletePlayerData();
  });

  // --- the program ---------------------------------------------------------------------------
  window.Module = {
    arguments: args,
    canvas,
    print: text => console.log(text),
    printErr: text => console.warn(text),
    preRun: [() => {
      Module.addRunDependency('data');
      loadData(() => Module.removeRunDependency('data'));
      if (portraitPhone.matches) {
        Module.addRunDependency('landscape');
        whenTurned = () => Module.removeRunDependency('landscape');
      }
    }],
    persistData,
    clearData,
    // True while saves are on their way to IndexedDB.
    dataPending: () => syncing || again,
    onRuntimeInitialized: () => {
      setProgress(1, 'Starting…');
    },
    postRun: [() => {
      $('loading').classList.add('hidden');
      canvas.focus();
      layout();
      Module.bbRunning = true;
      window.bootbrawlReady = performance.now();
      // Playable offline after the first visit (not over plain http from another machine, where
      // browsers allow no service worker).
      if ('serviceWorker' in navigator && window.isSecureContext)
        navigator.serviceWorker.register('sw.js').catch(e => console.warn('offline copy: not installed', e));
    }],
    onExit: code => {
      Module.bbRunning = false;
      window.bootbrawlExit = code;
      console.log('bootbrawl: ended with exit code ' + code);
      // Delete-data ends the game; it starts again from nothing once the store is empty.
      if (services.endedForDeletion()) (cleaning || Promise.resolve()).then(() => location.reload());
    },
    onAbort: what => problem('BootBrawl stopped: ' + what + '. Reload the page to play again.'),
  };
  services.attach(Module, { args, clearData, showPrivacy: url => {
    $('privacy-link').href = url;
    $('privacy').classList.remove('hidden');
  } });

  const failed = () => problem('The game could not be loaded. Check the connection and reload the page.');
  download(['bootbrawl.wasm', 'bootbrawl.data']).then(([wasm, data]) => {
    Module.wasmBinary = wasm;
    Module.getPreloadedPackage = () => data;
    const script = document.createElement('script');
    script.src = 'bootbrawl.js';
    script.onerror = failed;
    document.body.appendChild(script);
  }, e => { console.error('loading:', e); failed(); });

})();
