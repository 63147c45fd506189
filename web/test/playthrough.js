// Plays the browser build through as a person would, in a real headless Chromium, and keeps a
// screenshot of every step (not part of the test command: a whole match takes minutes):
//   node web/test/playthrough.js SITE_DIR SHOTS_DIR [ROAD:INPUT ...]
// ROAD is 1p (a one-player match), 2p (a two-player match), challenge (the first challenge) or
// cup (the junior cup, every round); INPUT is keys, mouse, touch (an emulated phone, 844x390 at
// three device pixels a CSS pixel, fingers through touch events) or pad (a gamepad through the
// Gamepad API). Without roads it plays every road by every input. Each play starts as a new
// player in a fresh browser profile (the free gift, the consent), goes from the menu to the
// match by the screens' buttons, plays by pressing the match's buttons in an uneven rhythm until
// the match is over, and takes the road to its end (the result, the cup's CHAMPIONS! or its
// defeat). SHOTS_DIR/ROAD-INPUT/NN-step.png are the pictures; the exit code is 1 when a road
// did not reach its end.
'use strict';
const fs = require('fs');
const path = require('path');
const { Browser } = require('./webdriver');
const { serve, sleep, open, screens, waitForScreen, touch, phone, PAD_SCRIPT, pressPad } = require('./site');

const [site, shots, ...wanted] = process.argv.slice(2);
if (!site || !shots) {
  console.error('usage: playthrough.js SITE_DIR SHOTS_DIR [ROAD:INPUT ...]');
  process.exit(2);
}
const ROADS = ['1p', '2p', 'challenge', 'cup'];
const INPUTS = ['keys', 'mouse', 'touch', 'pad'];
const plays = wanted.length ? wanted.map(w => w.split(':'))
                            : ROADS.flatMap(road => INPUTS.map(input => [road, input]));
for (const [road, input] of plays)
  if (!ROADS.includes(road) || !INPUTS.includes(input)) {
    console.error(`unknown road or input: ${road}:${input}`);
    process.exit(2);
  }

// Where the buttons are, in CSS pixels: on the desktop's 1136x640 window, and on the phone turned
// sideways (844x390, the wide shape the screens extend to).
const PLACES = {
  desktop: { gift: [580, 390], consentAccept: [568, 440], onePlayer: [397, 372], twoPlayers: [738, 372],
             tournament: [397, 485], challenges: [738, 485], shopPlay: [980, 548], gotIt: [568, 527],
             thumbLeft: [104, 535], thumbRight: [1032, 535], firstChallenge: [238, 575], pay: [717, 405],
             challengePlay: [567, 583], juniorCup: [258, 330], giftBox: [580, 390], bracketPlay: [965, 195], continue: [628, 365] },
  phone: { gift: [422, 200], consentAccept: [422, 266], onePlayer: [295, 226], twoPlayers: [548, 226],
           tournament: [296, 296], challenges: [547, 296], shopPlay: [597, 335], gotIt: [422, 326],
           thumbLeft: [64, 326], thumbRight: [780, 326], firstChallenge: [150, 350], pay: [530, 250],
           challengePlay: [422, 350], juniorCup: [160, 200], giftBox: [357, 221], bracketPlay: [664, 119], continue: [457, 223] },
};
// What a key does with the focus frame, and the gamepad's button for it.
const PAD_OF_KEY = { Enter: 'A', Escape: 'B', ArrowUp: 'UP', ArrowDown: 'DOWN', ArrowLeft: 'LEFT', ArrowRight: 'RIGHT' };

async function play(server, road, input) {
  const folder = path.join(shots, `${road}-${input}`);
  fs.mkdirSync(folder, { recursive: true });
  const base = 'http://127.0.0.1:' + server.address().port + '/';
  const b = await Browser.start({ width: 1136, height: 640 });
  const place = input === 'touch' ? PLACES.phone : PLACES.desktop;
  let step = 0;
  const shot = async name => {
    const file = path.join(folder, `${String(++step).padStart(2, '0')}-${name}.png`);
    fs.writeFileSync(file, await b.screenshot());
    console.log(`# ${road}:${input} ${path.basename(file)} on "${await screens(b)}"`);
  };
  // One press of a screen's button: a click or a touch where it is drawn, or the keys (or the
  // gamepad's buttons) that move the focus frame onto it and press it.
  const press = async (where, keys) => {
    if (input === 'mouse') await b.pointer('mouse', ...place[where]);
    else if (input === 'touch') await touch(b, [place[where]]);
    else for (const key of keys) {
      if (input === 'keys') await b.key(key);
      else await pressPad(b, PAD_OF_KEY[key]);
      await sleep(350);
    }
    await sleep(900);
  };
  try {
    if (input === 'touch') {
      await b.cdp('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
      await phone(b, false);
    } else {
      await b.cdp('Emulation.setDeviceMetricsOverride', { width: 1136, height: 640, deviceScaleFactor: 1, mobile: false });
    }
    if (input === 'pad') await b.cdp('Page.addScriptToEvaluateOnNewDocument', { source: PAD_SCRIPT });
    // A phone's page draws three times the pixels: there the browser's own frame rate is kept.
    await open(b, base, input === 'touch' ? '' : '?fast');
    // A new player: the free gift first, then the menu with the consent dialog.
    await waitForScreen(b, /Coins|Gift/i, 30000, 'the free gift');
    await sleep(1500);
    await shot('gift');
    await press('gift', ['Enter', 'Enter']);
    await waitForScreen(b, /GameStart/, 15000, 'the menu');
    await sleep(2000);
    if (/GDPR/.test(await screens(b))) {
      await shot('consent');
      await press('consentAccept', ['Enter', 'Enter']);
    }
    await shot('menu');
    // The first arrow shows the frame on 2 PLAYERS.
    const menuKeys = { '1p': ['ArrowDown', 'ArrowLeft', 'Enter'], '2p': ['ArrowDown', 'Enter'],
                       challenge: ['ArrowDown', 'ArrowDown', 'Enter'],
                       cup: ['ArrowDown', 'ArrowLeft', 'ArrowDown', 'Enter'] }[road];
    const menuButton = { '1p': 'onePlayer', '2p': 'twoPlayers', challenge: 'challenges', cup: 'tournament' }[road];
    await press(menuButton, menuKeys);
    if (road === 'challenge') {
      await waitForScreen(b, /ChooseChallenge/, 15000, 'the challenges');
      await shot('challenges');
      await press('firstChallenge', ['ArrowDown', 'Enter']);
      await waitForScreen(b, /ConfirmDialog/, 10000, 'the fee');
      await shot('fee');
      await press('pay', ['ArrowRight', 'Enter']);
      await waitForScreen(b, /ChallengeDetail/, 10000, 'the challenge');
      await sleep(1000);
      await shot('challenge');
      await press('challengePlay', ['ArrowDown', 'Enter']);
    } else if (road === 'cup') {
      await waitForScreen(b, /ChooseTournament/, 15000, 'the cups');
      await shot('cups');
      await press('juniorCup', ['ArrowLeft', 'ArrowLeft', 'Enter']);
      await waitForScreen(b, /ConfirmDialog/, 10000, 'the fee');
      await shot('fee');
      await press('pay', ['ArrowRight', 'Enter']);
    }
    await waitForScreen(b, /Shop/, 15000, 'team selection');
    await sleep(1500);
    await shot('teams');
    // PLAY is at the right end of the row of flags, below the video button the frame starts on.
    if (input === 'mouse' || input === 'touch') await press('shopPlay');
    else {
      // (In a two-player match's the frame starts on 2P, a row higher.)
      await press(null, road === '2p' ? ['ArrowDown', 'ArrowDown', 'ArrowDown'] : ['ArrowDown', 'ArrowDown']);
      for (let i = 0; i < 14 && !/GameScene|TournamentTeam/.test(await screens(b)); ++i)
        await press(null, ['ArrowRight', 'Enter']);
    }
    // The cup's bracket between its rounds: PLAY for the person's next match, or CLAIM for the
    // prize (a won cup's, or the smaller one of a cup lost), which ends the cup.
    let matches = 0, over = false;
    for (let round = 1; round <= 4 && !over; ++round) {
      if (road === 'cup') {
        await waitForScreen(b, /TournamentTeam|GameScene/, 20000, 'the cup\'s bracket');
        for (let i = 0; i < 3 && !/GameScene/.test(await screens(b)); ++i) {
          // The bracket's other games are decided first: PLAY (or CLAIM) comes after them.
          await sleep(input === 'keys' || input === 'pad' ? 6000 : 2000);
          await shot(`bracket${round}`);
          // By keys: the first press shows the frame, Right reaches the coin counter's +, and PLAY
          // (or CLAIM) stands below it.
          await press('bracketPlay', ['ArrowRight', 'ArrowRight', 'ArrowDown', 'Enter']);
          await sleep(2000);
        }
        if (matches && !/GameScene/.test(await screens(b))) break;
      }
      await waitForScreen(b, /GameScene/, 20000, 'a match');
      await sleep(2500);
      // A new player's first match opens on the help card.
      if (round === 1) {
        await shot('how-to-play');
        await press('gotIt', ['Enter']);
      }
      await playMatch(b, road, input, place, shot, round);
      // The gift box of the match's coins (a tap, or Enter), then the result.
      for (let i = 0; i < 40 && /GameScene/.test(await screens(b)); ++i) await sleep(500);
      await sleep(1500);
      await shot(`reward${round}`);
      // The first key only shows the focus frame (on the box), the next one presses.
      for (let i = 0; i < 3 && /Coins/.test(await screens(b)) && !/GameEnd|Over/.test(await screens(b)); ++i) {
        await press('giftBox', ['Enter']);
        await sleep(2500);
      }
      await shot(`result${round}`);
      // A cup's result goes on (CONTINUE) to the bracket.
      for (let i = 0; road === 'cup' && i < 3 && /GameEnd/.test(await screens(b)); ++i) {
        await press('continue', ['Enter']);
        await sleep(2000);
      }
      ++matches;
      over = road !== 'cup';
    }
    const end = await screens(b);
    await shot('end');
    console.log(`# ${road}:${input} ends on "${end}" after ${matches} matches`);
    if (!matches || !/GameEnd|Over|Champion|TournamentTeam/i.test(end)) throw new Error('the road did not reach its result');
    console.log(`ok - ${road} by ${input}`);
    return true;
  } catch (e) {
    await shot('stopped').catch(() => {});
    console.log(`FAIL - ${road} by ${input}: ${e.message}`);
    return false;
  } finally {
    await b.quit();
  }
}

// A match: the person's button (both sides' in a two-player match, pressed together now and then)
// in an uneven rhythm, until the match is over.
async function playMatch(b, road, input, place, shot, round) {
  const pressMatch = async sides => {
    if (input === 'touch') {
      await touch(b, sides.map(s => place[s === 'left' ? 'thumbLeft' : 'thumbRight']), 90);
    } else if (input === 'mouse') {
      await b.pointer('mouse', ...place[sides[sides.length - 1] === 'left' ? 'thumbLeft' : 'thumbRight'], 90);
    } else if (input === 'keys') {
      await b.send('POST', '/actions', { actions: sides.map((s, i) => ({ type: 'key', id: 'k' + i, actions: [
        { type: 'keyDown', value: s === 'left' ? 'a' : 'l' }, { type: 'pause', duration: 90 },
        { type: 'keyUp', value: s === 'left' ? 'a' : 'l' }] })) });
    } else {
      // The gamepad plays the person's side (its A button); a second side is the keyboard's A.
      await b.run('window.bbPad.press(0, true)');
      if (sides.includes('left')) await b.key('a', 90);
      else await sleep(90);
      await b.run('window.bbPad.press(0, false)');
    }
  };
  const start = Date.now();
  let presses = 0;
  while (/GameScene/.test(await screens(b)) && !/Box|Result|Over/i.test(await screens(b))) {
    const sides = road === '2p' ? (presses % 3 === 0 ? ['left', 'right'] : presses % 2 ? ['left'] : ['right'])
                                : ['right'];
    await pressMatch(sides);
    await sleep(150 + Math.floor(Math.random() * 450));
    if (++presses % 150 === 0) await shot(`match${round}-${presses}`);
    if (Date.now() - start > 40 * 60 * 1000) throw new Error('the match did not end in 40 minutes');
  }
}

(async () => {
  fs.mkdirSync(shots, { recursive: true });
  const server = await serve(site);
  let failed = 0;
  for (const [road, input] of plays) if (!(await play(server, road, input))) ++failed;
  server.close();
  console.log(failed ? `${failed} of ${plays.length} plays did not reach their end` : `every play reached its end`);
  process.exit(failed ? 1 : 0);
})().catch(e => {
  console.error(e);
  process.exit(1);
});
