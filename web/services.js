// The phone's services in the browser: the script part that answers the game's calls to its
// Java part (engine/web/ScriptJava.h turns each static Java method call into a call here), with
// the same stand-ins as the desktop's Java part:
//   - analytics lines, with their names and JSON, go to the console ("analytics<TAB>kind<TAB>...");
//   - an interstitial or a reward video is the desktop's notice over the frozen game;
//   - a share offers the picture through the browser's share sheet, else downloads it;
//   - the privacy consent is asked once (remembered in the data folder);
//   - mail, store and web links open in a new tab;
//   - deleting the player's data clears the page's IndexedDB store.
'use strict';
window.BootBrawlServices = (function () {
  const STORE_PAGE = 'https://play.google.com/store/apps/details?id=';
  const PRIVACY_PAGE = 'https://bootbrawl.example/privacy.html';
  const CONSENT_FILE = '/data/consent.txt';
  const S = 'Ljava/lang/String;';
  let Module = null, page = null, options = {};
  let adRunning = false, deleting = false;

  function record(kind, ...values) {
    console.log(['analytics', kind, ...values.map(v => String(v === undefined || v === null ? '' : v)
      .replace(/[\t\n]/g, ' '))].join('\t'));
  }

  // --- calling the game's natives -------------------------------------------------------------
  function withStrings(texts, call) {
    const refs = texts.map(t => {
      const size = Module.lengthBytesUTF8(t) + 1, buffer = Module._malloc(size);
      Module.stringToUTF8(t, buffer, size);
      const ref = Module._bb_script_string(buffer);
      Module._free(buffer);
      return ref;
    });
    try { call(...refs); } finally { refs.forEach(r => Module._bb_script_release(r)); }
  }
  // The SDK's and the privacy page's natives (exported by the game), on the main thread later.
  function native(cls, name, ...args) {
    const fn = Module['_Java_' + cls + '_' + name];
    if (!fn) { console.warn('services: the game has no native ' + name); return; }
    const texts = args.filter(a => typeof a === 'string');
    withStrings(texts, (...refs) => {
      let t = 0;
      fn(Module._bb_script_env(), 0, ...args.map(a => typeof a === 'string' ? refs[t++] : a));
    });
  }
  const sdk = (name, ...args) => native('com_vzrk_sdk_base_CallBackInterfaceForPlaso', name, ...args);
  const later = (fn, ms) => setTimeout(() => { if (Module.bbRunning) fn(); }, ms || 0);
  function screen(name, text) {
    const call = (ref) => Module._bb_script_call_registered(nameBuffer('org/bootbrawl/desktop/Screen'),
                                                             nameBuffer(name), ref || 0);
    if (text === undefined) call(); else withStrings([text], call);
    freeNames();
  }
  let names = [];
  function nameBuffer(text) {
    const size = Module.lengthBytesUTF8(text) + 1, buffer = Module._malloc(size);
    Module.stringToUTF8(text, buffer, size);
    names.push(buffer);
    return buffer;
  }
  function freeNames() { names.forEach(b => Module._free(b)); names = []; }

  // --- stand-ins --------------------------------------------------------------------------------
  const interactive = () => !options.fast && !options.headless;
  const isDemo = () => options.autoplay;
  const adMillis = () => (interactive() ? 3000 : 300);

  function runStandIn(notice, shown, done) {
    if (adRunning) return;  // one ad at a time
    adRunning = true;
    later(() => {
      screen('nativeShowNotice', notice);
      if (shown) later(shown);  // the notice is drawn in the next frame; the game stops after it
    });
    later(() => { adRunning = false; screen('nativeHideNotice'); done(); }, adMillis());
  }

  function open(url) {
    if (!url) return;
    const w = window.open(url, '_blank', 'noopener');
    record('open', url);
    if (!w) console.warn('services: the browser did not open ' + url);
  }

  function share(text, picture) {
    let bytes = null;
    try { bytes = Module.FS.readFile(picture); } catch (e) { /* no picture: the text alone */ }
    const file = bytes ? new File([bytes], 'boot_brawl.png', { type: 'image/png' }) : null;
    const data = file ? { text, files: [file] } : { text };
    if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
      navigator.share(data).then(() => record('shared', 'share sheet'))
        .catch(e => console.warn('services: share cancelled or refused: ' + e));
      return;
    }
    const a = document.createElement('a');
    a.href = URL.createObjectURL(file || new Blob([text], { type: 'text/plain' }));
    a.download = file ? 'boot_brawl.png' : 'boot_brawl.txt';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
    record('shared', 'download');
  }

  function askConsentIfNeeded() {
    if (!interactive() || isDemo()) return;
    try { Module.FS.stat(CONSENT_FILE); return; } catch (e) { /* not asked yet */ }
    later(() => sdk('nativeShowGDPRDialog', 1, '', ''));
  }
  function consentGiven(result) {
    try {
      Module.FS.writeFile(CONSENT_FILE, String(result));
      Module.persistData();
    } catch (e) { console.warn('services: the consent could not be kept: ' + e); }
  }

  // --- the classes the game calls: "name(signature)" -> function --------------------------------
  const classes = {
    'com/vzrk/sdk/base/QVSDK': {
      [`iAzn(${S}${S}${S})V`]: appId => record('init_amazon', appId),
      [`iBNavpx([${S}IIIII)V`]: (ids, count, a, b, c, height) => record('init_banner', ids.join(','), height),
      [`iIG([${S})V`]: ids => record('init_interstitial', ids.join(',')),
      [`iRVG([${S})V`]: ids => { record('init_reward_video', ids.join(',')); askConsentIfNeeded(); },
      'shB()V': () => later(() => sdk('nativeShowBanner')),
      'hdB()V': () => {},
      'rvB()V': () => {},
      'iCSIWA()I': () => (adRunning || isDemo() ? 0 : 1),
      'iCSIG()I': () => (adRunning || isDemo() ? 0 : 1),
      'iCSIGI(I)I': () => (adRunning || isDemo() ? 0 : 1),
      [`shIG()${S}`]: () => {
        record('show_interstitial');
        runStandIn('Advertisement (stand-in): the game goes on in a moment', () => sdk('nativeShowAd'),
                   () => sdk('nativeHideAd'));
        return 'web';
      },
      'iCSRVG()I': () => (adRunning ? 0 : 1),
      'shRVG()V': () => {
        record('show_reward_video');
        runStandIn('Reward video (stand-in): your reward arrives in a moment', null,
                   () => sdk('nativeFinishReward', 'web_reward_video'));
      },
      [`sbScTC(I${S})V`]: (score, category) => record('score', category, score),
      [`sRaAp(${S}${S})V`]: packageName => open(STORE_PAGE + encodeURIComponent(packageName)),
      'QVDZn()V': () => record('like'),
      [`saA(${S}${S}${S}${S})V`]: (text, picture) => { record('share', picture); share(text, picture); },
      [`sdMaU(${S}${S}${S}${S})V`]: (to, second, subject, body) =>
        open('mailto:' + to + '?subject=' + encodeURIComponent(subject) + '&body=' + encodeURIComponent(body)),
      [`gElBd()${S}`]: () => '\n\n--\nBoot Brawl in the browser; ' + navigator.userAgent,
      [`QVFB(${S}${S})V`]: pageName => open('https://www.facebook.com/' + encodeURIComponent(pageName)),
      [`QVTt(${S})V`]: account => open('https://twitter.com/' + encodeURIComponent(account)),
      'QVgVe()I': () => 440,
      'QVRqES()V': () => {},
      [`QVOnU(${S})V`]: url => open(url),
      'iIneX()I': () => 0,
      [`TGE(${S}${S})V`]: (name, properties) => record('event', name, properties),
      [`setTGEPP(${S})V`]: json => record('public_properties', json),
      [`setTGUP(${S})V`]: json => record('user_properties', json),
      [`setTGUPO(${S})V`]: json => record('user_properties_once', json),
      [`addTGUP(${S})V`]: json => record('add_user_properties', json),
      'setIsNeUr(I)V': isNew => record('new_user', isNew),
      'aDClLl()V': () => record('day_complete_level'),
      'SPLl()V': () => record('pass_level'),
      'sGRRlt(I)V': result => { record('gdpr_result', result); consentGiven(result); },
      'crAlDt()V': () => { record('clear_all_data'); page.clearData(); },
    },
    'com/lumbrix/privacywebtoolsC/WebViewToolsWrapper': {
      [`openPrivacyWeb(${S}${S}${S}${S})V`]: (a, consent) => {
        record('privacy_web', 'consent=' + consent);
        page.showPrivacy(PRIVACY_PAGE);
      },
      'closeHtml()V': () => {},
    },
    // The desktop's notice over the game: its natives are registered by the game.
    'org/bootbrawl/desktop/Screen': {},
  };

  const scriptJava = {
    hasClass: name => Object.prototype.hasOwnProperty.call(classes, name),
    hasMethod: (cls, name, sig) => !!(classes[cls] && classes[cls][name + sig]),
    call: (cls, name, sig, args) => classes[cls][name + sig](...args),
  };

  return {
    attach(module, pageServices) {
      Module = module;
      page = pageServices;
      const a = pageServices.args;
      options = { autoplay: a.includes('--autoplay'), fast: a.includes('--fast'), headless: a.includes('--headless') };
      Module.scriptJava = scriptJava;
    },
    // The privacy page's delete button: the game deletes its files and ends; the store goes too.
    deletePlayerData() {
      deleting = true;
      native('com_lumbrix_privacywebtoolsC_WebViewToolsWrapper', 'deletePlayerData', 'web');
    },
    endedForDeletion: () => deleting,
  };
})();
