// Replays shared the browser's way: after a real round the high-score table's Export hands the best
// replay over as a download, and its Import takes a file from the picker and plays it; a file that is no
// replay of the level is refused with the same message as on the desktop.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { LANDSCAPE, launch, Phone } = require('../lib/browser');
const { check } = require('../lib/report');
const { playToGameOver, startRound, started } = require('../lib/round');

// Fractions of a landscape phone's page; the dialogs' canvas scales with the height (1080 units).
const unit = (x, y) => [0.5 + (x * LANDSCAPE.height) / 1080 / LANDSCAPE.width, 0.5 - y / 1080];
const NO_THANKS = [0.611, 0.722]; // the continue card's refusal
const HIGH_SCORES = unit(-141, -280); // the game over card's high-score button
const EXPORT = unit(-390, -340);
const IMPORT = unit(390, -340);
const MAGIC = 'PLKRPLY';

/// Taps Export and waits for the browser's download; returns { name, bytes }.
async function exportDownload(phone, browserCdp, folder) {
  const begun = new Promise((resolve) => browserCdp.once('Browser.downloadWillBegin', resolve));
  const finished = new Promise((resolve) => {
    const seen = (e) => {
      if (e.state === 'inProgress') return;
      browserCdp.off('Browser.downloadProgress', seen);
      resolve(e);
    };
    browserCdp.on('Browser.downloadProgress', seen);
  });
  await phone.tap(...EXPORT);
  const timeout = (what) => new Promise((_, fail) => setTimeout(() => fail(new Error(`no ${what}`)), 10000));
  const start = await Promise.race([begun, timeout('download began')]);
  const end = await Promise.race([finished, timeout('download finished')]);
  if (end.state !== 'completed') throw new Error(`the download ended ${end.state}`);
  return { name: start.suggestedFilename, bytes: fs.readFileSync(path.join(folder, start.guid)) };
}

/// Taps Import and hands `file` to the picker the game opens.
async function importFile(phone, file) {
  const chooser = phone.page.waitForFileChooser({ timeout: 10000 });
  await phone.tap(...IMPORT);
  await (await chooser).accept([file]);
}

module.exports = {
  name: 'replays in the browser',
  async run({ site, shots }) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'plonkett-downloads-'));
    const browser = await launch();
    try {
      const browserCdp = await browser.target().createCDPSession();
      await browserCdp.send('Browser.setDownloadBehavior',
                            { behavior: 'allowAndName', downloadPath: folder, eventsEnabled: true });
      const phone = await Phone.open(browser, LANDSCAPE);
      await phone.goto(site.url);
      await started(phone);
      await startRound(phone);
      const over = await playToGameOver(phone);
      await phone.frames(120); // the continue card comes in
      await phone.tap(...NO_THANKS);
      await phone.frames(120); // the score card comes in
      await phone.screenshot(path.join(shots, 'replay-over.png'));
      await phone.tap(...HIGH_SCORES);
      await phone.frames(40); // the table pops in
      await phone.screenshot(path.join(shots, 'replay-table.png'));

      const got = await exportDownload(phone, browserCdp, folder);
      const magic = got.bytes.subarray(0, MAGIC.length).toString('latin1');
      check('Export offers the best replay as a download named by level and score',
            magic === MAGIC && got.name === `${over.level}-${over.best}.plkreplay`,
            `${got.name}, ${got.bytes.length} bytes beginning ${JSON.stringify(magic)}; best ${over.best}`);

      const refused = path.join(folder, 'broken.plkreplay');
      fs.writeFileSync(refused, Buffer.concat([Buffer.from(MAGIC), Buffer.alloc(40, 7)]));
      phone.messages.length = 0;
      await importFile(phone, refused);
      let warned;
      for (let i = 0; i < 60 && !warned; ++i) { // the file is read and copied in asynchronously
        await phone.frames(5);
        warned = phone.messages.find((m) => /could not be imported/.test(m.text));
      }
      const stillTable = !(await phone.status()).replay;
      check('a picked file that is no replay of the level is refused with a clear message', warned && stillTable,
            warned ? warned.text : `no message; replay ${stillTable ? 'not ' : ''}started`);

      const mine = path.join(folder, got.name);
      fs.writeFileSync(mine, got.bytes);
      await importFile(phone, mine);
      const playing = await phone.until('Module.plonkettStatus().replay', 'the replay', 10000).catch(() => false);
      await phone.frames(30);
      await phone.screenshot(path.join(shots, 'replay-imported.png'));
      check('Import plays the replay picked from the file chooser', playing,
            playing ? 'the replay bar is up' : `status ${JSON.stringify(await phone.status())}`);
    } finally {
      await browser.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  },
};
