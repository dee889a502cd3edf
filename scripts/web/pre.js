// Runs inside the game's module, before main: the data folder lives in IndexedDB (copied in before the
// game starts, copied out after each save and when the page is hidden), the page's visibility reaches
// the game as a phone's background and foreground, and sound starts with the player's first gesture.
var PLONKETT_DATA = '/persist';

// A failure's words for the console: an IndexedDB error, or a file system error with its number.
function plonkettWhy(err) {
  if (err && err.target && err.target.error) err = err.target.error;
  return err ? String(err.message || err.name || (err.errno !== undefined ? 'errno ' + err.errno : err)) : 'unknown';
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.PLONKETT_DATA_DIR = PLONKETT_DATA;
  ENV.PLONKETT_ASSETS = '/assets';
  FS.mkdir(PLONKETT_DATA);
  // Asked once: a browser may otherwise drop the store (and the player's progress) when space runs low.
  if (navigator.storage && navigator.storage.persist)
    navigator.storage.persisted().then(function (kept) { return kept || navigator.storage.persist(); })
      .then(function (granted) {
        // Browsers grant it to sites a player keeps (installed, bookmarked, often visited); until then
        // the store is only as safe as the room the browser has.
        if (!granted) console.info('plonkett: persistent storage was not granted; the browser may clear the stored progress when it runs short of space');
      })
      .catch(function (err) { console.info('plonkett: persistent storage could not be asked for: ' + plonkettWhy(err)); });
  FS.mount(IDBFS, {}, PLONKETT_DATA);
  addRunDependency('plonkett-store');
  FS.syncfs(true, function (err) {
    if (err) console.warn('plonkett: the stored settings could not be read from IndexedDB: ' + plonkettWhy(err));
    removeRunDependency('plonkett-store');
  });
});

// One copy to IndexedDB at a time; a save made while one runs is copied by the next one. A copy lists the
// files first and reads them later, so a file the game replaced or removed in between fails it: the copy
// is then made again from a fresh list, a few times before it gives up.
var PERSIST_TRIES = 3;
var persistRunning = false;
var persistAgain = false;
var persistWaiters = [];
Module.plonkettPersist = function () {
  return new Promise(function (resolve) {
    persistWaiters.push(resolve);
    if (persistRunning) {
      persistAgain = true;
      return;
    }
    persistRunning = true;
    (function copy(tries) {
      var waiting = persistWaiters;
      persistWaiters = [];
      FS.syncfs(false, function (err) {
        if (err && tries < PERSIST_TRIES) {
          persistWaiters = waiting.concat(persistWaiters);
          copy(tries + 1);
          return;
        }
        if (err) console.warn('plonkett: the stored settings could not be written to IndexedDB: ' + plonkettWhy(err));
        waiting.forEach(function (done) { done(!err); });
        if (persistAgain) {
          persistAgain = false;
          copy(1);
        } else {
          persistRunning = false;
        }
      });
    })(1);
  });
};

// A browser lets sound start only inside a gesture it counts as the page's activation: a finger lifted
// (not put down), a click, a key. SDL's own resume listens to touchstart and mousedown, which a touch
// phone never turns into activation, so these listen on the window, before the canvas can cancel them.
function plonkettSoundContext() {
  return Module.SDL2 && Module.SDL2.audioContext;
}
function plonkettResumeSound() {
  var context = plonkettSoundContext();
  if (context && context.state !== 'running' && context.state !== 'closed')
    context.resume().catch(function () {});
}
['pointerup', 'touchend', 'click', 'keydown'].forEach(function (type) {
  window.addEventListener(type, plonkettResumeSound, { capture: true, passive: true });
});

// Away (the page hidden, or held behind its "turn your phone" card), the game loses focus and saves as
// a phone app does, once per stay away; the copy to IndexedDB follows its save, and the sound stops until
// the game is back (a page that was activated once may resume it on its own then).
var plonkettAway = false;
Module.plonkettSuspend = function () {
  if (Module._plonkett_web_background) Module._plonkett_web_background(1);
  var context = plonkettSoundContext();
  if (context && context.state === 'running') context.suspend().catch(function () {});
  return Module.plonkettPersist();
};
Module.plonkettResume = function () {
  if (Module._plonkett_web_background) Module._plonkett_web_background(0);
  plonkettResumeSound();
};
function plonkettUpdateAway() {
  var away = document.visibilityState === 'hidden' || !!Module.plonkettHeld;
  // The frames may have stopped before this script knew of the card (held from the start).
  if (!away && Module._plonkett_web_resume) Module._plonkett_web_resume();
  if (away === plonkettAway) return;
  plonkettAway = away;
  if (away) Module.plonkettSuspend();
  else Module.plonkettResume();
}
// The page's card holds the game (true) or lets it go (false); held, the game stops its frames itself.
Module.plonkettHold = function (held) {
  Module.plonkettHeld = held;
  plonkettUpdateAway();
};
document.addEventListener('visibilitychange', function () {
  plonkettUpdateAway();
  // Hidden may be the last moment the page has: the copy starts now whatever the game did.
  if (document.visibilityState === 'hidden') Module.plonkettPersist();
});
window.addEventListener('pagehide', function () { Module.plonkettPersist(); });

// Full screen for the whole page (the game and the page's own card), then landscape where the browser
// lets a page lock it. Resolves to whether landscape is locked; called inside the player's tap.
Module.plonkettFullscreen = function (on) {
  var doc = document;
  var root = doc.documentElement;
  var active = doc.fullscreenElement || doc.webkitFullscreenElement;
  if (!on) {
    var exit = doc.exitFullscreen || doc.webkitExitFullscreen;
    if (active && exit) return Promise.resolve(exit.call(doc)).then(function () { return false; }, function () { return false; });
    return Promise.resolve(false);
  }
  var request = root.requestFullscreen || root.webkitRequestFullscreen;
  var entered = active || !request ? Promise.resolve() : Promise.resolve(request.call(root, { navigationUI: 'hide' }));
  return entered.then(function () {
    if (!screen.orientation || !screen.orientation.lock) return false;
    return screen.orientation.lock('landscape').then(function () { return true; });
  }).catch(function () { return false; });
};

// The game's status and stored values for the page's script and its tests.
Module.plonkettStatus = function () {
  return JSON.parse(UTF8ToString(Module._plonkett_web_status()));
};
Module.plonkettPref = function (key) {
  return Module.ccall('plonkett_web_pref', 'string', ['string'], [key]);
};
