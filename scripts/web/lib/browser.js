// Headless Chromium as a phone, driven through the DevTools protocol. Everything a check reads goes
// through Runtime.evaluate without user activation (puppeteer's own evaluate would grant one), and
// every touch is a real Input.dispatchTouchEvent, so the browser's activation and autoplay rules apply
// as they do on a phone.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const LANDSCAPE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const PORTRAIT = { ...LANDSCAPE, width: 390, height: 844, isLandscape: false };
const AGENT = 'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36';

const delay = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/// A fresh profile folder; pass the same one to launch() again to reopen the browser with its storage.
function profileDir() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'plonkett-chromium-'));
}

/// Starts Chromium with a phone's sound rule (nothing plays before the page's first activation). Without
/// a profile folder it makes a fresh one and removes it when the browser closes.
async function launch(userDataDir) {
  const owned = !userDataDir;
  if (owned) userDataDir = profileDir();
  const args = ['--autoplay-policy=document-user-activation-required', '--disable-gpu', '--use-angle=swiftshader',
                '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                          headless: true, userDataDir, args });
  if (owned) {
    const close = browser.close.bind(browser);
    browser.close = async () => {
      await close();
      try {
        fs.rmSync(userDataDir, { recursive: true, force: true, maxRetries: 5 });
      } catch (e) {
        console.log(`(the profile ${userDataDir} stays: ${e.code})`);
      }
    };
  }
  return browser;
}

/// One tab with a phone's screen and touch, its console gathered in `messages`.
class Phone {
  static async open(browser, viewport = LANDSCAPE) {
    const page = await browser.newPage();
    const phone = new Phone(page, await page.createCDPSession(), viewport);
    await page.emulate({ viewport, userAgent: AGENT });
    await phone.cdp.send('Performance.enable');
    return phone;
  }

  constructor(page, cdp, viewport) {
    this.page = page;
    this.cdp = cdp;
    this.viewport = viewport;
    this.messages = []; // { level, text }: console calls and uncaught errors
    page.on('console', (m) => this.messages.push({ level: m.type(), text: m.text() }));
    page.on('pageerror', (e) => this.messages.push({ level: 'error', text: `uncaught: ${e.message || e}` }));
  }

  goto(url) { return this.page.goto(url, { waitUntil: 'load' }); }
  reload() { return this.page.reload({ waitUntil: 'load' }); }
  close() { return this.page.close(); }

  /// The value of a script expression in the page (promises awaited), read with no user activation.
  async eval(expression) {
    const r = await this.cdp.send('Runtime.evaluate',
                                   { expression, returnByValue: true, awaitPromise: true, userGesture: false });
    if (r.exceptionDetails) {
      const d = r.exceptionDetails;
      throw new Error(`in page: ${(d.exception && d.exception.description) || d.text}`);
    }
    return r.result.value;
  }

  /// Polls an expression until it is truthy and returns that value; throws naming `what` after `timeoutMs`.
  async until(expression, what, timeoutMs = 30000) {
    for (const end = Date.now() + timeoutMs; ;) {
      const value = await this.eval(`(() => { try { return ${expression}; } catch (e) { return undefined; } })()`);
      if (value) return value;
      if (Date.now() > end) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
      await delay(50);
    }
  }

  /// The game's run status (scenes, frames, points, puck position); null before the game is up.
  status() {
    return this.eval('window.Module && Module._plonkett_web_status ? Module.plonkettStatus() : null');
  }

  /// Waits until the game has drawn `count` more frames.
  async frames(count) {
    const start = (await this.until('Module.plonkettStatus()', 'the game')).frames;
    await this.until(`Module.plonkettStatus().frames >= ${start + count}`, `${count} frames`);
  }

  /// Waits until one of the scenes has loaded; returns its name.
  scene(...names) {
    return this.until(`${JSON.stringify(names)}.find((n) => Module.plonkettStatus().scenes.includes(n))`,
                      `scene ${names.join(' or ')}`);
  }

  /// A point at fractions of the page's width and height, in CSS pixels.
  at(fx, fy) { return { x: this.viewport.width * fx, y: this.viewport.height * fy }; }

  /// Fingers down, moved or lifted: `points` are [fx, fy] fractions, one per finger (ids by position).
  touch(type, points = []) {
    const touchPoints = points.map(([fx, fy], id) => ({ ...this.at(fx, fy), id, radiusX: 8, radiusY: 8, force: 1 }));
    return this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  /// One finger's tap: down, a short hold of a few frames, up.
  async tap(fx, fy) {
    await this.touch('touchStart', [[fx, fy]]);
    await delay(60);
    await this.touch('touchEnd');
  }

  async setViewport(viewport) {
    this.viewport = viewport;
    await this.page.setViewport(viewport);
  }

  /// The main thread's busy seconds so far (tasks of every kind), from Performance.getMetrics.
  async busySeconds() {
    const { metrics } = await this.cdp.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value;
  }

  cpuSlowdown(rate) { return this.cdp.send('Emulation.setCPUThrottlingRate', { rate }); }

  screenshot(file) { return this.page.screenshot({ path: file }); }
}

module.exports = { LANDSCAPE, PORTRAIT, delay, profileDir, launch, Phone };
