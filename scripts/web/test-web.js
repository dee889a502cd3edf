// The browser build played in headless Chromium as a landscape phone (2340 x 1080 pixels, touch): the
// first frame arrives, a tap on Play starts a round, both halves held keep it running (points or paddle
// hits), and after a reload the stored progress is still there. Prints its figures and "N passed, N failed".
'use strict';
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const [site, shots] = process.argv.slice(2);
const PHONE = { width: 780, height: 360, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const AGENT = 'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36';
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
// Progress that a round leaves in the store: the chosen level and the player's statistics.
const PROGRESS_KEYS = ['currentlevelid', 'stats_default'];

const results = [];
function check(name, ok, detail) {
  results.push(ok);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}

function serve(root) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/$/, '/index.html');
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(path.resolve(root)) || !fs.existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const status = (page) => page.evaluate(() => Module.plonkettStatus());
// Waits until one of the scenes has loaded; returns its name.
const seen = async (page, ...scenes) => {
  const found = await page.waitForFunction((names) => window.Module && Module._plonkett_web_status &&
                                                      names.find((n) => Module.plonkettStatus().scenes.includes(n)),
                                           { timeout: 30000, polling: 100 }, scenes);
  return found.jsonValue();
};
const wait = (page, ms) => page.evaluate((t) => new Promise((r) => setTimeout(r, t)), ms);
const firstFrame = async (page) => {
  await page.waitForFunction(() => window.Module && Module.firstFrameMs !== undefined, { timeout: 30000 });
  return page.evaluate(() => Module.firstFrameMs);
};
const at = (fx, fy) => ({ x: PHONE.width * fx, y: PHONE.height * fy });

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  const server = await serve(path.resolve(site));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // A phone's rule for sound: nothing plays before the player's first gesture.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--autoplay-policy=user-gesture-required'],
  });
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('console', (m) => { if (/abort|Aborted|RuntimeError/.test(m.text())) errors.push(m.text()); });
    await page.emulate({ viewport: PHONE, userAgent: AGENT });
    await page.goto(url, { waitUntil: 'load' });
    const firstMs = await firstFrame(page);
    check('first frame within 2 s of the page load', firstMs < 2000, `${Math.round(firstMs)} ms`);

    await seen(page, 'MainMenu');
    await wait(page, 1500); // the menu's entrance animation
    await page.screenshot({ path: path.join(shots, 'menu.png') });
    const audio = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
    const audioBefore = await audio();
    await page.touchscreen.tap(at(0.5, 0.8796).x, at(0.5, 0.8796).y); // Play
    await wait(page, 300);
    const audioAfter = await audio();
    // Headless Chromium lets sound start without a gesture, so only the state after the touch is checked.
    check('audio runs after the first touch', audioAfter === 'running', `${audioBefore} before, ${audioAfter} after`);
    await seen(page, 'GameController');
    await wait(page, 1500);

    // Both halves held through the browser's own touch events, as two fingers that follow the puck up
    // and down as a player's eyes would; a round lost at once (or an intro still running) means pressing again.
    const cdp = await page.createCDPSession();
    const touch = (type, y) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ ...at(0.25, y), id: 0 }, { ...at(0.75, y), id: 1 }] });
    const heldAt = Date.now();
    let presses = 0;
    let running = false;
    while (!running && presses < 4) {
      if (presses++ > 0) {
        await touch('touchEnd');
        await wait(page, 500);
      }
      await touch('touchStart', 0.5);
      for (const until = Date.now() + 8000; !running && Date.now() < until;) {
        const s = await status(page);
        running = s.points > 0 || s.paddle_hits > 0;
        if (s.puck_y !== null) await touch('touchMove', Math.min(0.95, Math.max(0.05, s.puck_y)));
        await wait(page, 40);
      }
    }
    const heldMs = Date.now() - heldAt;
    for (let i = 0; i < 25; i++) { // on a little longer, for the shot
      const s = await status(page);
      if (s.puck_y !== null) await touch('touchMove', Math.min(0.95, Math.max(0.05, s.puck_y)));
      await wait(page, 40);
    }
    await wait(page, 1000);
    await page.screenshot({ path: path.join(shots, 'round.png') });
    const playing = await status(page);
    await touch('touchEnd');
    check('the round runs while both halves are held', playing.points > 0 || playing.paddle_hits > 0,
          `points ${playing.points}, paddle hits ${playing.paddle_hits}, level ${playing.level}, ` +
          `first points ${heldMs} ms after the fingers first went down, ${presses} press(es)`);

    await wait(page, 6000); // the puck is lost without fingers to follow it; the round ends
    await page.screenshot({ path: path.join(shots, 'after-round.png') });
    const saved = await page.evaluate(() => Module.plonkettSuspend());
    const before = await page.evaluate((keys) => keys.map((k) => Module.plonkettPref(k)), PROGRESS_KEYS);
    check('progress is stored and copied to IndexedDB', saved && before.every((v) => v !== ''),
          PROGRESS_KEYS.map((k, i) => `${k}=${before[i].slice(0, 40)}`).join(', '));

    await page.reload({ waitUntil: 'load' });
    const reloadMs = await firstFrame(page);
    // A player who left during a round comes back into it; else to the menu.
    const back = await seen(page, 'GameController', 'MainMenu');
    const after = await page.evaluate((keys) => keys.map((k) => Module.plonkettPref(k)), PROGRESS_KEYS);
    check('progress survives a reload', JSON.stringify(after) === JSON.stringify(before),
          `back in ${back}, first frame after reload ${Math.round(reloadMs)} ms`);
    await wait(page, 1500);
    await page.screenshot({ path: path.join(shots, 'menu-after-reload.png') });

    // Another phone's landscape screen: the canvas follows the window, in device pixels.
    const wide = { ...PHONE, width: 844, height: 390 };
    await page.setViewport(wide);
    await wait(page, 800);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, css: c.getBoundingClientRect().width };
    });
    check('the canvas fills a resized landscape window', canvas.width === wide.width * wide.deviceScaleFactor &&
          canvas.height === wide.height * wide.deviceScaleFactor && Math.round(canvas.css) === wide.width,
          `${canvas.width} x ${canvas.height} pixels, ${Math.round(canvas.css)} CSS pixels wide`);
    await page.screenshot({ path: path.join(shots, 'resized.png') });

    await page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: false });
    await wait(page, 500);
    await page.screenshot({ path: path.join(shots, 'portrait.png') });
    const hint = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
    check('portrait shows the hint to turn the phone', hint === 'flex', `display ${hint}`);

    // A phone set to German gets the page's own texts in German.
    const german = await browser.newPage();
    await german.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'language', { get: () => 'de-DE' }));
    await german.emulate({ viewport: { ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: false },
                           userAgent: AGENT });
    await german.goto(url, { waitUntil: 'load' });
    const turnText = await german.evaluate(() => document.getElementById('turn-text').textContent);
    check('the page speaks German to a German phone', turnText === 'Drehe dein Telefon, um zu spielen', turnText);
    await german.close();

    check('no error or abort on the page', errors.length === 0, errors.slice(0, 3).join(' | '));
  } finally {
    await browser.close();
    server.close();
  }
  const failed = results.filter((r) => !r).length;
  console.log(`web: screenshots in ${shots}`);
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  console.log(`${results.filter((r) => r).length} passed, ${results.filter((r) => !r).length + 1} failed`);
  process.exit(1);
});
