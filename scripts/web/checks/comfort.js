// The comfort choice of reduced flashing and motion in the browser: a phone whose system asks for
// reduced motion (the page's prefers-reduced-motion) starts the game with it on, one without starts it off.
'use strict';
const { LANDSCAPE, launch, Phone } = require('../lib/browser');
const { check } = require('../lib/report');

/// The stored choice after a first start in a fresh profile whose browser does or does not prefer reduced motion.
async function firstStart(site, reduce) {
  const browser = await launch();
  try {
    const phone = await Phone.open(browser, LANDSCAPE);
    await phone.page.emulateMediaFeatures([
      { name: 'prefers-reduced-motion', value: reduce ? 'reduce' : 'no-preference' }]);
    await phone.goto(site.url);
    await phone.scene('MainMenu');
    await phone.frames(30);
    return await phone.eval("Module.plonkettPref('comfort_reduce_motion')");
  } finally {
    await browser.close();
  }
}

module.exports = {
  name: 'comfort',
  async run({ site }) {
    const reduced = await firstStart(site, true);
    const full = await firstStart(site, false);
    check('a browser that prefers reduced motion starts the game with reduced flashing and motion on',
          reduced === '1', `stored ${JSON.stringify(reduced)}`);
    check('a browser without that wish starts it with the choice off', full === '0', `stored ${JSON.stringify(full)}`);
  },
};
