// A round played as a phone player plays it: the menu's Play, two fingers that follow the puck, and a
// game over with the round's points in the level's best.
'use strict';
const { delay } = require('./browser');

const PLAY = [0.5, 0.8796]; // the menu's Play button

const clamp = (y) => Math.min(0.95, Math.max(0.05, y));

/// Two fingers, one per half, following the puck (looking every `every` ms) until `done(status)` or `ms`
/// pass; returns the last status.
async function followPuck(phone, ms, done = () => false, every = 40) {
  await phone.touch('touchStart', [[0.25, 0.5], [0.75, 0.5]]);
  let s = await phone.status();
  for (const end = Date.now() + ms; Date.now() < end && !done(s);) {
    if (s.puck_y !== null) await phone.touch('touchMove', [[0.25, clamp(s.puck_y)], [0.75, clamp(s.puck_y)]]);
    await delay(every);
    s = await phone.status();
  }
  return s;
}

/// In a round: the fingers follow the puck until it scores, then hold the paddles away from it until
/// the puck is lost and the round is over. Returns the status at the game over.
async function playToGameOver(phone) {
  // Over: a puck is lost, none is in play, and the round's points are in the level's best.
  const over = (t) => t.pucks_lost > 0 && t.puck_y === null && t.best >= t.points;
  let s = await phone.status();
  if (!over(s)) s = await followPuck(phone, 20000, (t) => t.points > 0 || over(t));
  for (const end = Date.now() + 30000; !over(s) && Date.now() < end;) {
    const away = s.puck_y === null || s.puck_y > 0.5 ? 0.05 : 0.95;
    await phone.touch('touchMove', [[0.25, away], [0.75, away]]);
    await delay(40);
    s = await phone.status();
  }
  await phone.touch('touchEnd');
  if (!over(s)) throw new Error(`no game over: ${JSON.stringify(s)}`);
  return s;
}

/// From the menu, Play, and the round's intro over.
async function startRound(phone) {
  await phone.scene('MainMenu');
  await phone.frames(90); // the menu's entrance animation
  await phone.tap(...PLAY);
  await phone.scene('GameController');
  await phone.frames(90);
}

/// Waits for the first frame; returns its time after the page load in ms.
async function started(phone) {
  const ms = await phone.until('window.Module && Module.firstFrameMs', 'the first frame');
  await phone.until('window.Module && Module._plonkett_web_status && Module.plonkettStatus().frames > 0', 'the game');
  return ms;
}

module.exports = { PLAY, followPuck, playToGameOver, startRound, started };
