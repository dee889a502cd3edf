// The game played as a phone player plays it: sound from the first tap, a best score that survives a
// reload and a closed tab right after the game over, no work behind the "turn your phone" card and a
// way past it, a two-finger round at a quarter of the CPU, and a console with nothing unexplained.
'use strict';
const path = require('node:path');
const { LANDSCAPE, PORTRAIT, delay, launch, Phone } = require('../lib/browser');
const { check } = require('../lib/report');
const { PLAY, followPuck, playToGameOver, startRound, started } = require('../lib/round');

const MENU = [0.089, 0.092]; // the round's Menu button
const SETTINGS = [0.954, 0.097]; // the level select's settings button
const FULLSCREEN_TOGGLE = [0.5, 0.646]; // the settings' Fullscreen button, alone in its row here
const SOUND = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'";
const FULLSCREEN = '!!(document.fullscreenElement || document.webkitFullscreenElement)';
const CARD = "getComputedStyle(document.getElementById('turn')).display !== 'none'";
// Console lines a session may show, each with the reason it is not a fault.
const EXPLAINED = [
  [/The AudioContext was not allowed to start/,
   'SDL makes its audio context as the game starts, before any tap; the first tap resumes it (checked)'],
  [/ScriptProcessorNode is deprecated/, "SDL 2.26's browser audio plays through a ScriptProcessorNode"],
  [/GL Driver Message .*GPU stall due to ReadPixels/,
   "headless Chromium's software GL (SwiftShader) reporting canvas read-backs; not a phone's GPU path"],
];

/// The best score under `stat` in the stored statistics (what the game reads at start), or null.
function storedBest(phone, stat) {
  return phone.eval(`(() => {
    const text = Module.plonkettPref('stats_default');
    if (!text) return null;
    const values = JSON.parse(atob(text)).Values || {};
    const key = Object.keys(values).find((k) => k.toLowerCase() === ${JSON.stringify(stat.toLowerCase())});
    return key === undefined ? null : values[key];
  })()`);
}

/// Main-thread busy share over `ms` of wall time (0..1).
async function busyShare(phone, ms) {
  const busy = await phone.busySeconds();
  const t = Date.now();
  await delay(ms);
  return (await phone.busySeconds() - busy) / ((Date.now() - t) / 1000);
}

function unexplained(messages) {
  return messages.filter((m) => (m.level === 'warning' || m.level === 'warn' || m.level === 'error') &&
                                !EXPLAINED.some(([pattern]) => pattern.test(m.text)));
}

async function session({ site, shots }, messages) {
  const browser = await launch();
  try {
    const phone = await Phone.open(browser, LANDSCAPE);
    await phone.goto(site.url);
    const firstMs = await started(phone);
    check('first frame within 2 s of the page load', firstMs < 2000, `${Math.round(firstMs)} ms`);
    await phone.scene('MainMenu');
    await phone.frames(90); // the menu's entrance animation
    await phone.screenshot(path.join(shots, 'menu.png'));

    const soundBefore = await phone.eval(SOUND);
    await phone.tap(...PLAY);
    await phone.frames(10);
    const soundAfter = await phone.eval(SOUND);
    check('sound waits for the first touch tap and runs after it',
          soundBefore === 'suspended' && soundAfter === 'running', `${soundBefore} before, ${soundAfter} after`);

    // Another tab in front hides this one; back in front, the sound comes back without a new tap.
    const other = await browser.newPage();
    await other.bringToFront();
    const hidden = await phone.until(`document.visibilityState === 'hidden' && ${SOUND} === 'suspended'`,
                                     'the hidden page to stop its sound', 5000).catch(() => false);
    await phone.page.bringToFront();
    const back = await phone.until(`document.visibilityState === 'visible' && ${SOUND} === 'running'`,
                                   'the sound to come back', 5000).catch(() => false);
    await other.close();
    check('the sound stops while the page is hidden and comes back with it', hidden && back,
          `hidden: ${hidden ? 'suspended' : 'still ' + (await phone.eval(SOUND))}, back: ${back ? 'running' : await phone.eval(SOUND)}`);
    await phone.scene('GameController');
    await phone.frames(90);

    const over = await playToGameOver(phone);
    check('a round ends in a game over with a best score', over.best > 0 && over.best_stat,
          `best ${over.best} (${over.best_stat}), round points ${over.points}`);
    await phone.screenshot(path.join(shots, 'game-over.png'));
    await phone.reload(); // at once: no hiding, no waiting for the copy
    await started(phone);
    const reloaded = await storedBest(phone, over.best_stat);
    check('the best score survives a reload right after the game over', reloaded === over.best,
          `${over.best} at the game over, ${reloaded} stored after the reload`);

    await portrait(phone, shots);
    messages.push(...phone.messages);
  } finally {
    await browser.close();
  }
}

async function portrait(phone, shots) {
  await phone.frames(60);
  const landscapeBusy = await busyShare(phone, 3000);
  await phone.setViewport(PORTRAIT);
  await phone.until(CARD, 'the card');
  await delay(300); // the rotation's own work
  const frames = (await phone.status()).frames;
  const busy = await busyShare(phone, 3000);
  const still = (await phone.status()).frames - frames;
  await phone.screenshot(path.join(shots, 'portrait.png'));
  check('behind the portrait card the main thread is busy under 5 % over 3 s', busy < 0.05,
        `${(busy * 100).toFixed(1)} % (landscape ${(landscapeBusy * 100).toFixed(1)} %), ${still} frames drawn`);

  await phone.tap(0.5, 0.5);
  const full = await phone.until(FULLSCREEN, 'full screen', 3000).catch(() => false);
  const cardAfter = await phone.eval(CARD);
  const resumed = await phone.frames(30).then(() => true, () => false);
  await phone.screenshot(path.join(shots, 'portrait-played.png'));
  check('a tap on the card enters full screen and lets the game play', full && !cardAfter && resumed,
        `full screen ${full}, card ${cardAfter ? 'still shown' : 'gone'}, frames ${resumed ? 'run' : 'stopped'}`);
  const shown = await phone.eval("document.getElementById('turn-text').textContent");
  check('the card asks to turn the phone', /Turn your phone/.test(shown), shown);
  await phone.setViewport(LANDSCAPE);
}

// A fresh profile: a round at a quarter of the CPU, the tab closed the moment the game is over, and a
// new tab on the same profile. Headless Chromium has no GPU: with a software compositor every frame of
// the canvas is read back on the main thread at a cost that grows with its pixels, which a phone's GPU
// does not have, so this phone draws one device pixel per CSS pixel.
async function closedTab({ site, shots }, messages) {
  const browser = await launch();
  try {
    const phone = await Phone.open(browser, { ...LANDSCAPE, deviceScaleFactor: 1 });
    await phone.goto(site.url);
    await started(phone);
    await startRound(phone);
    await phone.cpuSlowdown(4);
    const clock = () => phone.eval('({ frames: Module.plonkettStatus().frames, t: performance.now() })');
    const from = await clock();
    // Looking less often: each look runs in the page too, on the slowed CPU.
    const held = await followPuck(phone, 10000, () => false, 120);
    const to = await clock();
    await phone.cpuSlowdown(1);
    await phone.screenshot(path.join(shots, 'round.png'));
    const fps = (to.frames - from.frames) / ((to.t - from.t) / 1000);
    check('a two-finger round at 4x slower CPU keeps 55 frames a second', fps >= 55,
          `${fps.toFixed(1)} fps over ${((to.t - from.t) / 1000).toFixed(1)} s; points ${held.points}, ` +
          `paddle hits ${held.paddle_hits}, rounds ${held.rounds}`);

    const over = await playToGameOver(phone);
    messages.push(...phone.messages);
    await phone.close();
    const again = await Phone.open(browser, LANDSCAPE);
    await again.goto(site.url);
    await started(again);
    const stored = await storedBest(again, over.best_stat);
    check('the best score survives a tab closed right after the game over', over.best > 0 && stored === over.best,
          `${over.best} at the game over, ${stored} stored in the reopened tab`);

    // The settings' toggle: the page itself goes full screen at the tap, and leaves it at the next.
    if ((await again.scene('GameController', 'MainMenu')) === 'GameController') {
      await again.frames(90);
      await again.tap(...MENU); // the reopened game is back at its game over
    }
    await again.scene('MainMenu');
    await again.frames(90);
    await again.tap(...SETTINGS);
    await again.until("Module.plonkettStatus().screen === 'Settings'", 'the settings', 5000);
    await again.frames(40); // the screen's entrance
    await again.tap(...FULLSCREEN_TOGGLE);
    const on = await again.until(`document.fullscreenElement === document.documentElement`, 'full screen', 3000)
      .catch(() => false);
    await again.frames(5);
    await again.screenshot(path.join(shots, 'settings-fullscreen.png'));
    await again.tap(...FULLSCREEN_TOGGLE);
    const off = await again.until(`!${FULLSCREEN}`, 'full screen left', 3000).catch(() => false);
    check("the settings' Fullscreen toggle takes the page full screen at once and back", on && off,
          `${on ? 'entered' : 'not entered'} at the first tap, ${off ? 'left' : 'not left'} at the second`);
    messages.push(...again.messages);
  } finally {
    await browser.close();
  }
}

// A phone with a notch on the left and a home bar below: the canvas keeps clear of both and nothing of
// the page lies over it; then the back key twice on the menu, which quits, starts the game again.
async function insetsAndQuit({ site }, messages) {
  const browser = await launch();
  try {
    // Opened upright: the game loads behind the card without a frame, and starts once turned.
    const upright = await Phone.open(browser, PORTRAIT);
    await upright.goto(site.url);
    await upright.until('window.Module && Module._plonkett_web_status', 'the game');
    await delay(1000);
    const framesHeld = (await upright.status()).frames;
    await upright.setViewport({ ...LANDSCAPE, deviceScaleFactor: 1 });
    const turned = await upright.frames(30).then(() => true, () => false);
    check('a game opened upright makes no frame until the phone is turned, then plays', framesHeld === 0 && turned,
          `${framesHeld} frames behind the card, ${turned ? 'frames run' : 'no frames'} once turned`);
    messages.push(...upright.messages);
    await upright.close();

    const phone = await Phone.open(browser, { ...LANDSCAPE, deviceScaleFactor: 2 });
    const insets = { left: 44, right: 0, top: 0, bottom: 21 };
    await phone.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
    await phone.goto(site.url);
    await started(phone);
    await phone.scene('MainMenu');
    await phone.frames(30);
    const box = await phone.eval(`(() => {
      const c = Module.canvas, r = c.getBoundingClientRect();
      const corners = [[r.left + 1, r.top + 1], [r.right - 1, r.top + 1], [r.left + 1, r.bottom - 1], [r.right - 1, r.bottom - 1]];
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: c.width, height: c.height,
               covered: corners.filter(([x, y]) => document.elementFromPoint(x, y) !== c).length };
    })()`);
    const { width: w, height: h } = LANDSCAPE;
    check('the canvas keeps clear of the safe-area insets and no page control covers it',
          box.left === insets.left && box.top === 0 && box.right === w && box.bottom === h - insets.bottom &&
          box.width === (w - insets.left) * 2 && box.height === (h - insets.bottom) * 2 && box.covered === 0,
          `canvas at ${box.left},${box.top} to ${box.right},${box.bottom} CSS px, ${box.width} x ${box.height} ` +
          `pixels, ${box.covered} corners covered`);

    const back = async () => {
      for (const type of ['keyDown', 'keyUp'])
        await phone.cdp.send('Input.dispatchKeyEvent', { type, key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 });
    };
    await back();
    await phone.frames(30); // the quit dialog comes in
    messages.push(...phone.messages);
    phone.messages.length = 0;
    await back();
    const again = await phone.until(`performance.getEntriesByType('navigation')[0].type === 'reload' &&
                                     window.Module && Module.firstFrameMs && Module.plonkettStatus().scenes[0]`,
                                    'the game to start again', 15000).catch(() => null);
    check('the back key twice on the menu quits into a fresh start of the game', again === 'Boot',
          again ? `reloaded, first scene ${again}` : 'the page did not start the game again');
    messages.push(...phone.messages);
  } finally {
    await browser.close();
  }
}

async function run(context) {
  const messages = [];
  await session(context, messages);
  await closedTab(context, messages);
  await insetsAndQuit(context, messages);
  const info = messages.filter((m) => m.text.startsWith('[info]'));
  check("the game's info lines reach the console as info", info.length > 0 && info.every((m) => m.level === 'info'),
        `${info.length} lines, levels ${[...new Set(info.map((m) => m.level))].join(', ')}`);
  const bad = unexplained(messages);
  check('the console shows no warning or error beyond the explained ones', bad.length === 0,
        bad.length ? bad.slice(0, 4).map((m) => `${m.level}: ${m.text}`).join(' | ')
                   : `explained: ${EXPLAINED.map(([p, why]) => `${p.source.slice(0, 30)}... (${why})`).join('; ')}`);
}

module.exports = { name: 'the game on a phone', run };
