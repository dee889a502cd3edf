// The site around the game, played in headless Chromium as a phone: the server's compressed copies and
// headers, the loading screen and first frame on a slow link with a slow CPU, the error card for each way
// the start can fail, the manifest and its icons, an offline reload, an update that never mixes two
// versions' files, and the game in an installed app's window. Served by the project's own server
// (scripts/web/serve.py), as `make serve-web` does.
'use strict';
const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { LANDSCAPE: PHONE, launch } = require('../lib/browser');
const { check } = require('../lib/report');

const WEB = path.join(__dirname, '..');
const AGENT = 'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36';
let site; // the built site's folder
// A slow phone link: 1.6 Mbit/s down, 750 kbit/s up, 150 ms each way, and a CPU four times slower.
const SLOW_LINK = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };
const CPU_SLOWDOWN = 4;

// The project's own server on a free port, over ROOT (a folder that may be switched to another version).
function serve(root) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [path.join(WEB, 'serve.py'), '--port', '0', root],
                        { env: { ...process.env, PLONKETT_SERVE_QUIET: '1' }, stdio: ['ignore', 'pipe', 'inherit'] });
    child.stdout.once('data', (line) => {
      const port = /:(\d+)\//.exec(String(line));
      if (port) resolve({ child, url: `http://127.0.0.1:${port[1]}/` });
      else reject(new Error(`the server said: ${line}`));
    });
    child.once('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

async function get(url, headers = {}) {
  const response = await fetch(url, { headers });
  return { status: response.status, headers: response.headers, bytes: Buffer.from(await response.arrayBuffer()) };
}

async function checkServer(url, version) {
  const wasm = `${url}game.wasm?v=${version.files['game.wasm']}`;
  const raw = fs.readFileSync(path.join(site, 'game.wasm'));
  // Node's fetch decodes what it is sent, so the bytes compare with the file itself.
  const cases = [
    { accept: 'gzip, deflate, br', coding: 'br' },
    { accept: 'gzip', coding: 'gzip' },
    { accept: 'identity', coding: null },
    { accept: 'br;q=0, gzip', coding: 'gzip' },
  ];
  for (const c of cases) {
    const r = await get(wasm, { 'Accept-Encoding': c.accept });
    check(`the server answers "${c.accept}" with ${c.coding || 'the plain file'}`,
          r.status === 200 && r.headers.get('content-encoding') === c.coding &&
          r.headers.get('content-type') === 'application/wasm' && r.bytes.equals(raw) &&
          /immutable/.test(r.headers.get('cache-control')) && r.headers.get('vary') === 'Accept-Encoding',
          `${r.status}, ${r.headers.get('content-encoding')}, ${r.headers.get('content-type')}, ` +
          `${r.headers.get('cache-control')}, ${r.bytes.length} bytes`);
  }
  const page = await get(url);
  const stale = await get(`${url}game.wasm?v=000000000000`);
  const outside = await get(`${url}..%2f..%2fetc/passwd`);
  const manifest = await get(`${url}manifest.webmanifest`);
  check('the page is checked again on each visit, another version\'s address and paths outside are refused',
        page.status === 200 && page.headers.get('cache-control') === 'no-cache' && stale.status === 404 &&
        outside.status === 404 && manifest.headers.get('content-type') === 'application/manifest+json',
        `page ${page.status} ${page.headers.get('cache-control')}, stale ${stale.status}, outside ${outside.status}`);
}

// A fresh profile each time: nothing cached, no service worker.
async function phonePage(browser, { language } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  // The phone's preferred languages, most wanted first (a text names one).
  const languages = typeof language === 'string' ? [language] : language;
  if (languages) {
    await page.evaluateOnNewDocument((list) => {
      Object.defineProperty(navigator, 'language', { get: () => list[0] });
      Object.defineProperty(navigator, 'languages', { get: () => list.slice() });
    }, languages);
  }
  await page.emulate({ viewport: PHONE, userAgent: AGENT });
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  return { context, page, cdp };
}

const firstFrame = (page, timeout) =>
  page.waitForFunction(() => window.Module && Module.firstFrameMs !== undefined, { timeout, polling: 50 })
    .then(() => page.evaluate(() => Module.firstFrameMs));

async function checkSlowFirstVisit(browser, url, shots) {
  const { context, page, cdp } = await phonePage(browser);
  // The loading screen's progress as the page shows it, and the first paint.
  await page.evaluateOnNewDocument(() => {
    window.seenProgress = [];
    document.addEventListener('DOMContentLoaded', () => {
      const bar = document.getElementById('loading-bar');
      new MutationObserver(() => window.seenProgress.push(bar.style.width)).observe(bar, { attributes: true });
    });
  });
  const responses = {};
  cdp.on('Network.responseReceived', (e) => {
    const name = new URL(e.response.url).pathname.slice(1) || 'index.html';
    responses[name] = e.response;
  });
  await cdp.send('Network.emulateNetworkConditions', SLOW_LINK);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  const shown = await page.waitForFunction(() => {
    const paint = performance.getEntriesByName('first-contentful-paint')[0];
    const card = document.getElementById('loading');
    return paint && !card.hidden && card.getBoundingClientRect().width > 0 && paint.startTime;
  }, { timeout: 5000, polling: 50 }).then((h) => h.jsonValue());
  check('the loading screen shows within 1 s on the slow link', shown < 1000, `first paint at ${Math.round(shown)} ms`);
  await page.waitForFunction(() => window.seenProgress.some((w) => parseFloat(w) >= 30), { timeout: 20000, polling: 100 });
  await page.screenshot({ path: path.join(shots, 'site-loading.png') });
  const ms = await firstFrame(page, 40000);
  const progress = await page.evaluate(() => window.seenProgress.map(parseFloat));
  const loadedMs = await page.evaluate(() => Site.state.loadedMs);
  const between = progress.filter((p) => p > 0 && p < 100).length;
  check('the first frame arrives within 12 s on the slow link with the CPU 4x slower', ms < 12000,
        `${Math.round(ms)} ms (files in at ${Math.round(loadedMs)} ms), ${between} progress steps between 0 and 100 %`);
  check('the loading bar moves with the bytes that arrive', between >= 5 && progress.includes(100),
        progress.slice(0, 12).join(' '));
  const wasm = responses['game.wasm'];
  const header = (name) => wasm && Object.entries(wasm.headers).find(([k]) => k.toLowerCase() === name)?.[1];
  check('game.wasm comes compressed as application/wasm', wasm && wasm.mimeType === 'application/wasm' &&
        /^(br|gzip)$/.test(header('content-encoding') || ''),
        wasm ? `${wasm.mimeType}, ${header('content-encoding')}, ${header('content-length')} bytes sent` : 'not seen');
  await context.close();
  return ms;
}

// Each way the start can fail ends on the error card within 3 s, in the phone's language.
const FAILURES = [
  { name: 'a dropped game.wasm', file: 'game.wasm', answer: 'abort', text: 'did not arrive' },
  { name: 'a corrupt game.wasm', file: 'game.wasm', answer: 'corrupt', text: 'damaged', shot: 'site-error.png' },
  { name: 'a missing game.data', file: 'game.data', answer: 404, text: 'did not arrive' },
  { name: 'a cut-off game.data', file: 'game.data', answer: 'truncate', text: 'damaged' },
  { name: 'a dropped game.wasm, German phone', file: 'game.wasm', answer: 'abort', text: 'kamen nicht an', language: 'de-DE' },
  { name: 'a dropped game.wasm, Japanese phone', file: 'game.wasm', answer: 'abort', text: '受信できませんでした',
    language: ['ja-JP', 'en-US'] },
  // No page text for Portugal's Portuguese: Brazil's, before the English the phone names next.
  { name: 'a missing game.data, Portuguese phone', file: 'game.data', answer: 404, text: 'não chegaram',
    language: ['pt-PT', 'en-GB'] },
];

async function checkFailure(browser, url, failure, shots) {
  const { context, page } = await phonePage(browser, failure);
  const real = fs.readFileSync(path.join(site, failure.file));
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (!request.url().includes(`/${failure.file}?`)) return request.continue();
    if (failure.answer === 'abort') return request.abort('connectionreset');
    if (failure.answer === 404) return request.respond({ status: 404, body: 'gone' });
    // The start of the real file and then other bytes (or nothing): a copy that went wrong on its way.
    const body = failure.answer === 'truncate' ? real.subarray(0, real.length >> 1)
                                               : Buffer.concat([real.subarray(0, 4096), Buffer.alloc(real.length - 4096, 0x5a)]);
    return request.respond({ status: 200, contentType: 'application/wasm', body });
  });
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  let shownMs = null;
  try {
    shownMs = await page.waitForFunction(() => !document.getElementById('failed').hidden && performance.now(),
                                         { timeout: 5000, polling: 50 }).then((h) => h.jsonValue());
  } catch (e) { /* reported below */ }
  const card = await page.evaluate(() => ({ text: document.getElementById('failed').innerText,
                                            loading: !document.getElementById('loading').hidden }));
  if (failure.shot) await page.screenshot({ path: path.join(shots, failure.shot) });
  check(`${failure.name} shows the error card within 3 s`, shownMs !== null && shownMs < 3000 &&
        card.text.includes(failure.text) && !card.loading,
        `${shownMs === null ? 'not shown' : Math.round(shownMs) + ' ms'}: ${card.text.replace(/\s+/g, ' ')}`);
  await context.close();
}

async function checkOldBrowser(browser, url) {
  const { context, page } = await phonePage(browser);
  // A browser whose WebAssembly knows no tail calls: it refuses modules that use them.
  await page.evaluateOnNewDocument(() => {
    const validate = WebAssembly.validate;
    WebAssembly.validate = (bytes) => !new Uint8Array(bytes).includes(0x12) && validate(bytes);
  });
  const asked = [];
  page.on('request', (r) => asked.push(new URL(r.url()).pathname));
  await page.goto(url, { waitUntil: 'load' });
  const card = await page.evaluate(() => !document.getElementById('failed').hidden && document.getElementById('failed').innerText);
  check('a browser without wasm tail calls is told it is too old, before any of the game loads',
        /too old/.test(card || '') && !asked.some((p) => /game\./.test(p)), `${card}; asked for ${asked.join(' ')}`);
  await context.close();
}

async function checkManifest(browser, url) {
  const { context, page, cdp } = await phonePage(browser);
  await page.goto(url, { waitUntil: 'load' });
  const app = await cdp.send('Page.getAppManifest');
  const manifest = JSON.parse(app.data || '{}');
  const icons = await page.evaluate(async (list, base) => Promise.all(list.map((icon) => new Promise((done) => {
    const image = new Image();
    image.onload = () => done({ ...icon, got: `${image.naturalWidth}x${image.naturalHeight}` });
    image.onerror = () => done({ ...icon, got: 'no image' });
    image.src = new URL(icon.src, base).href;
  }))), manifest.icons || [], app.url);
  const sized = (size, purpose) => icons.some((i) => i.sizes === size && i.got === size && (i.purpose || 'any') === purpose);
  check('the manifest is valid: fullscreen, landscape, theme colours, icons 192, 512 and maskable that load',
        app.errors.length === 0 && manifest.display === 'fullscreen' && manifest.orientation === 'landscape' &&
        manifest.name && manifest.short_name && manifest.start_url && manifest.theme_color && manifest.background_color &&
        sized('192x192', 'any') && sized('512x512', 'any') && sized('512x512', 'maskable'),
        `${app.errors.map((e) => e.message).join('; ') || 'no errors'}; ` +
        icons.map((i) => `${i.sizes} ${i.purpose}: ${i.got}`).join(', '));
  await context.close();
}

// Plays once, then again with the network gone: the whole site comes from the service worker.
async function checkOffline(browser, url, shots) {
  const { context, page, cdp } = await phonePage(browser);
  await page.goto(url, { waitUntil: 'load' });
  await firstFrame(page, 30000);
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => new Promise((done) => {
    if (navigator.serviceWorker.controller) done();
    else navigator.serviceWorker.addEventListener('controllerchange', done);
  })));
  await cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  const response = await page.reload({ waitUntil: 'load' });
  let ms = null;
  try { ms = await firstFrame(page, 30000); } catch (e) { /* reported below */ }
  const online = await page.evaluate(() => navigator.onLine);
  check('an offline reload after one visit plays', ms !== null && response.fromServiceWorker() && !online,
        `first frame ${ms === null ? 'never' : Math.round(ms) + ' ms'}, page from the service worker: ` +
        `${response.fromServiceWorker()}, online ${online}`);
  // The game as the service worker gives it back, for the shot.
  await page.waitForFunction(() => Module.plonkettStatus && Module.plonkettStatus().scenes.includes('MainMenu'),
                             { timeout: 30000, polling: 100 });
  await page.evaluate(() => new Promise((r) => setTimeout(r, 1500))); // the menu's entrance
  await page.screenshot({ path: path.join(shots, 'site-offline.png') });
  await context.close();
}

// Opened as an installed app is (a window of its own, no browser frame), the page knows it stands alone
// and the game fills the window.
async function checkInstalled(url, shots) {
  const browser = await launch(undefined, [`--app=${url}`, `--window-size=${PHONE.width},${PHONE.height}`]);
  try {
    const page = await browser.waitForTarget((t) => t.type() === 'page' && t.url().startsWith(url)).then((t) => t.page());
    await firstFrame(page, 30000);
    await page.waitForFunction(() => Module.plonkettStatus && Module.plonkettStatus().scenes.includes('MainMenu'),
                               { timeout: 30000, polling: 100 });
    await page.evaluate(() => new Promise((r) => setTimeout(r, 1500))); // the menu's entrance
    const seen = await page.evaluate(() => ({ standalone: matchMedia('(display-mode: standalone)').matches,
                                              width: document.getElementById('canvas').getBoundingClientRect().width,
                                              window: innerWidth }));
    await page.screenshot({ path: path.join(shots, 'site-installed.png') });
    check('opened as an installed app, the page stands alone and the game fills its window',
          seen.standalone && Math.round(seen.width) === seen.window && seen.window === PHONE.width,
          `display-mode standalone ${seen.standalone}, canvas ${Math.round(seen.width)} of ${seen.window} CSS pixels`);
  } finally {
    await browser.close();
  }
}

// Two versions on one server: a page open on the first keeps all of its files while the second is
// fetched beside it; once no page of the first is open, the second takes over whole.
async function checkUpdate(browser, url, root) {
  const { context, page } = await phonePage(browser);
  const version = () => page.evaluate(() => Site.version);
  await page.goto(url, { waitUntil: 'load' });
  await firstFrame(page, 30000);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const first = await version();
  root.switchTo('next');
  const next = JSON.parse(fs.readFileSync(path.join(root.dir, 'next', 'version.json'))).version;
  await page.reload({ waitUntil: 'load' });
  await firstFrame(page, 30000);
  const during = await version();
  const files = await page.evaluate(() => performance.getEntriesByType('resource')
    .filter((e) => /game\./.test(e.name)).map((e) => e.name.split('?v=')[1]));
  const firstFiles = Object.values(root.firstVersion.files);
  // The second version is fetched whole beside the first while the page stays open.
  const controlled = await page.evaluate(() => Boolean(navigator.serviceWorker.controller));
  await page.waitForFunction((v) => caches.keys().then((names) => names.includes('plonkett-' + v)),
                             { timeout: 30000, polling: 200 }, next);
  const page2 = await context.newPage();
  await page.close();
  await page2.emulate({ viewport: PHONE, userAgent: AGENT });
  await page2.goto(url, { waitUntil: 'load' });
  await firstFrame(page2, 30000);
  const after = await page2.evaluate(() => Site.version);
  const caches2 = await page2.evaluate(() => caches.keys());
  check('an update never mixes versions: the open page keeps its own, the next visit gets the new one whole',
        during === first && files.length >= 3 && files.every((h) => firstFiles.includes(h)) && after === next &&
        first !== next &&
        caches2.length === 1 && caches2[0] === 'plonkett-' + next,
        `first ${first}, during ${during} (${files.length} game files of it, controlled ${controlled}), after ${after}, ` +
        `caches ${caches2.join(' ')}`);
  await context.close();
}

// The site in a folder whose "current" link the update check can point at a second build.
function versionedRoot() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'plonkett-site-'));
  fs.cpSync(path.resolve(site), path.join(dir, 'first'), { recursive: true });
  const page = fs.mkdtempSync(path.join(os.tmpdir(), 'plonkett-page-'));
  for (const f of ['index.html', 'sw.js', 'manifest.webmanifest']) fs.copyFileSync(path.join(WEB, f), path.join(page, f));
  // The same game with a changed page is a new version of the site.
  fs.appendFileSync(path.join(page, 'index.html'), '<!-- the next version -->\n');
  const icons = fs.mkdtempSync(path.join(os.tmpdir(), 'plonkett-icons-'));
  for (const f of ['icon-192.png', 'icon-512.png', 'icon-maskable.png']) fs.copyFileSync(path.join(site, f), path.join(icons, f));
  const made = spawnSync('python3', [path.join(WEB, 'make-site.py'), '--plain', path.join(dir, 'next'),
                                     path.resolve(site), page, icons], { stdio: ['ignore', 'ignore', 'inherit'] });
  if (made.status !== 0) throw new Error('make-site.py failed for the next version');
  fs.symlinkSync('first', path.join(dir, 'current'));
  return {
    dir, current: path.join(dir, 'current'),
    firstVersion: JSON.parse(fs.readFileSync(path.join(site, 'version.json'))),
    switchTo(name) { fs.unlinkSync(path.join(dir, 'current')); fs.symlinkSync(name, path.join(dir, 'current')); },
    remove() { for (const d of [dir, page, icons]) fs.rmSync(d, { recursive: true, force: true }); },
  };
}

async function run({ site: served, shots }) {
  site = served.root;
  const version = JSON.parse(fs.readFileSync(path.join(site, 'version.json')));
  const root = versionedRoot();
  const server = await serve(root.current);
  const browser = await launch();
  try {
    await checkServer(server.url, version);
    const ms = await checkSlowFirstVisit(browser, server.url, shots);
    for (const failure of FAILURES) await checkFailure(browser, server.url, failure, shots);
    await checkOldBrowser(browser, server.url);
    await checkManifest(browser, server.url);
    await checkOffline(browser, server.url, shots);
    await checkUpdate(browser, server.url, root);
    await checkInstalled(server.url, shots);
    console.log(`site: first frame on the slow link ${Math.round(ms)} ms`);
  } finally {
    await browser.close();
    server.child.kill();
    root.remove();
  }
}

module.exports = { name: 'the site: loading, errors, compression, install, offline', run };
