// Runs inside the game's module, before main: the data folder lives in IndexedDB (copied in before the
// game starts, copied out after each save), and the page's visibility reaches the game as a phone's
// background and foreground.
var PLONKETT_DATA = '/persist';

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.PLONKETT_DATA_DIR = PLONKETT_DATA;
  ENV.PLONKETT_ASSETS = '/assets';
  FS.mkdir(PLONKETT_DATA);
  FS.mount(IDBFS, {}, PLONKETT_DATA);
  addRunDependency('plonkett-store');
  FS.syncfs(true, function (err) {
    if (err) console.warn('plonkett: the stored settings could not be read from IndexedDB', err);
    removeRunDependency('plonkett-store');
  });
});

// One copy to IndexedDB at a time; a save made while one runs is copied by the next one.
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
    (function copy() {
      var waiting = persistWaiters;
      persistWaiters = [];
      FS.syncfs(false, function (err) {
        if (err) console.warn('plonkett: the stored settings could not be written to IndexedDB', err);
        waiting.forEach(function (done) { done(!err); });
        if (persistAgain) {
          persistAgain = false;
          copy();
        } else {
          persistRunning = false;
        }
      });
    })();
  });
};

// Hidden or closed, the game loses focus and saves as a phone app does; the copy follows its save.
Module.plonkettSuspend = function () {
  if (Module._plonkett_web_background) Module._plonkett_web_background(1);
  return Module.plonkettPersist();
};
Module.plonkettResume = function () {
  if (Module._plonkett_web_background) Module._plonkett_web_background(0);
};
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') Module.plonkettSuspend();
  else Module.plonkettResume();
});
window.addEventListener('pagehide', function () { Module.plonkettSuspend(); });

// The game's status and stored values for the page's script and its tests.
Module.plonkettStatus = function () {
  return JSON.parse(UTF8ToString(Module._plonkett_web_status()));
};
Module.plonkettPref = function (key) {
  return Module.ccall('plonkett_web_pref', 'string', ['string'], [key]);
};
