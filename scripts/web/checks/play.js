// The game played on a phone: the first frame, a tap on Play, both halves held with two fingers that
// follow the puck, stored progress across a reload, the canvas on a resized screen and the portrait card.
'use strict';
const path = require('node:path');
const { LANDSCAPE, PORTRAIT, delay, launch, Phone } = require('../lib/browser');
const { check } = require('../lib/report');

const PROGRESS_KEYS = ['currentlevelid', 'stats_default'];
const clamp = (y) => Math.min(0.95, Math.max(0.05, y));

async function run({ site, shots }) {
  const browser = await launch();
  try {
    const phone = await Phone.open(browser, LANDSCAPE);
    await phone.goto(site.url);
    const firstMs = await phone.until('window.Module && Module.firstFrameMs', 'the first frame');
    check('first frame within 2 s of the page load', firstMs < 2000, `${Math.round(firstMs)} ms`);
    await phone.scene('MainMenu');
    await phone.frames(90); // the menu's entrance animation
    await phone.screenshot(path.join(shots, 'menu.png'));
    const audio = () => phone.eval("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'");
    await phone.tap(0.5, 0.8796); // Play
    await phone.frames(10);
    const audioAfter = await audio();
    check('audio runs after the first touch', audioAfter === 'running', audioAfter);
    await phone.scene('GameController');
    await phone.frames(90);

    let running = false;
    for (let presses = 0; !running && presses < 4; presses++) {
      if (presses > 0) {
        await phone.touch('touchEnd');
        await phone.frames(30);
      }
      await phone.touch('touchStart', [[0.25, 0.5], [0.75, 0.5]]);
      for (const until = Date.now() + 8000; !running && Date.now() < until;) {
        const s = await phone.status();
        running = s.points > 0 || s.paddle_hits > 0;
        if (s.puck_y !== null) await phone.touch('touchMove', [[0.25, clamp(s.puck_y)], [0.75, clamp(s.puck_y)]]);
        await delay(40);
      }
    }
    const playing = await phone.status();
    await phone.screenshot(path.join(shots, 'round.png'));
    await phone.touch('touchEnd');
    check('the round runs while both halves are held', playing.points > 0 || playing.paddle_hits > 0,
          `points ${playing.points}, paddle hits ${playing.paddle_hits}, level ${playing.level}`);

    await phone.frames(360); // the puck is lost without fingers to follow it; the round ends
    const saved = await phone.eval('Module.plonkettSuspend()');
    const prefs = () => phone.eval(`${JSON.stringify(PROGRESS_KEYS)}.map((k) => Module.plonkettPref(k))`);
    const before = await prefs();
    check('progress is stored and copied to IndexedDB', saved && before.every((v) => v !== ''), before.join(', ').slice(0, 80));
    await phone.reload();
    await phone.until('window.Module && Module.firstFrameMs', 'the first frame after the reload');
    const back = await phone.scene('GameController', 'MainMenu');
    const after = await prefs();
    check('progress survives a reload', JSON.stringify(after) === JSON.stringify(before), `back in ${back}`);

    await phone.setViewport(PORTRAIT);
    await phone.frames(5);
    await phone.screenshot(path.join(shots, 'portrait.png'));
    const hint = await phone.eval("getComputedStyle(document.getElementById('turn')).display");
    check('portrait shows the card to turn the phone', hint === 'flex', `display ${hint}`);
    const errors = phone.messages.filter((m) => m.level === 'error');
    check('no error on the page', errors.length === 0, errors.slice(0, 3).map((m) => m.text).join(' | '));
  } finally {
    await browser.close();
  }
}

module.exports = { name: 'the game on a phone', run };
