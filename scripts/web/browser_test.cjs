// The browser build played as a player would, in headless Chromium: load the page, walk the
// first-play tutorial into the first battle with real touch and mouse events on the canvas,
// reload, and find the progress kept. Positions and progress are read through the page's
// read-only query (app/WebQuery.cpp); nothing is done to the game except through input events.
// Usage: node browser_test.cjs BUILD_DIR SHOT_DIR   (puppeteer-core on NODE_PATH)
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const buildDir = process.argv[2];
const shotDir = process.argv[3];
const chromium = process.env.BASTION_CHROMIUM || '/usr/bin/chromium';
const serveScript = path.join(__dirname, 'serve.py');
let passed = 0;
let failed = 0;

function check(ok, what, detail) {
  if (ok) {
    passed++;
    console.log('ok   ' + what);
  } else {
    failed++;
    console.log('FAIL ' + what + (detail !== undefined ? ': ' + JSON.stringify(detail).slice(0, 400) : ''));
  }
  return ok;
}

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [serveScript, buildDir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.setEncoding('utf8');
    server.stdout.on('data', (text) => {
      const m = text.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) resolve({ server, url: m[0] });
    });
    server.on('exit', (code) => reject(new Error('the server ended (' + code + ')')));
  });
}

async function main() {
  fs.mkdirSync(shotDir, { recursive: true });
  const { server, url } = await startServer();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bastion-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    // A phone browser's rule: sound waits for the player's first touch.
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio',
           '--autoplay-policy=user-gesture-required'],
  });
  const logs = [];
  try {
    const page = await browser.newPage();
    page.on('console', (m) => logs.push(m.type() + ': ' + m.text()));
    page.on('pageerror', (e) => logs.push('pageerror: ' + e.message));
    page.on('response', (r) => { if (r.status() >= 400) logs.push('error: ' + r.status() + ' ' + r.url()); });
    // A phone held upright.
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true });

    const query = (command) => page.evaluate((c) => Module.bastionQuery(c), command);
    const state = () => query({ cmd: 'state' });
    const nextFrames = (n) => page.evaluate((count) => new Promise((done) => {
      const until = Module.bastionFrames + count;
      (function wait() { if (Module.bastionFrames >= until) done(); else requestAnimationFrame(wait); })();
    }), n);
    const dig = (object, dotted) => dotted.split('.').reduce((o, k) => (o == null ? undefined : o[k]), object);
    async function until(dotted, value, seconds) {
      const end = Date.now() + seconds * 1000;
      let last;
      while (Date.now() < end) {
        last = await state();
        if (JSON.stringify(dig(last, dotted)) === JSON.stringify(value)) return last;
        await nextFrames(2);
      }
      throw new Error('timed out waiting for ' + dotted + ' = ' + JSON.stringify(value) + ' (is ' +
                      JSON.stringify(dig(last, dotted)) + ')');
    }
    // Game screen pixels (top-left origin) to page coordinates.
    async function toPage(x, y) {
      const box = await page.evaluate(() => {
        const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height, w: c.width, h: c.height };
      });
      return { x: box.left + (x * box.width) / box.w, y: box.top + (y * box.height) / box.h };
    }
    const hold = () => nextFrames(3);
    async function touchTap(x, y) {
      const p = await toPage(x, y);
      await page.touchscreen.touchStart(p.x, p.y);
      await hold();
      await page.touchscreen.touchEnd();
      await hold();
    }
    async function mouseTap(x, y) {
      const p = await toPage(x, y);
      await page.mouse.move(p.x, p.y);
      await page.mouse.down();
      await hold();
      await page.mouse.up();
      await hold();
    }
    // A drag spread over frames, so the game sees the pointer travel.
    async function drag(kind, from, to) {
      const a = await toPage(from.x, from.y), b = await toPage(to.x, to.y);
      const steps = 12;
      if (kind === 'touch') await page.touchscreen.touchStart(a.x, a.y);
      else { await page.mouse.move(a.x, a.y); await page.mouse.down(); }
      await hold();
      for (let i = 1; i <= steps; ++i) {
        const x = a.x + ((b.x - a.x) * i) / steps, y = a.y + ((b.y - a.y) * i) / steps;
        if (kind === 'touch') await page.touchscreen.touchMove(x, y);
        else await page.mouse.move(x, y);
        await nextFrames(1);
      }
      await hold();
      if (kind === 'touch') await page.touchscreen.touchEnd();
      else await page.mouse.up();
      await hold();
    }
    async function cell(index) {
      const c = await query({ cmd: 'cell', index });
      if (!c.ok) throw new Error('no board cell ' + index);
      return c;
    }
    async function centreOf(name) {
      const f = await query({ cmd: 'find', name });
      if (!f.found || !f.rect) throw new Error(name + ' not found');
      return { x: f.rect[0] + f.rect[2] / 2, y: f.rect[1] + f.rect[3] / 2 };
    }
    const shot = async (name) => {
      await nextFrames(2);
      await page.screenshot({ path: path.join(shotDir, name) });
    };

    // First visit: a fresh profile, so a first launch.
    // Over a phone-like link (20 Mbit/s), so the loading bar can be seen filling.
    await page.emulateNetworkConditions({ download: 2.5e6, upload: 1e6, latency: 40 });
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    await page.waitForFunction(() => parseFloat(document.querySelector('#loading .fill').style.width) >= 30,
                               { timeout: 60000 });
    await page.screenshot({ path: path.join(shotDir, '00-loading.png') });
    await page.waitForFunction(() => window.Module && Module.bastionFrames > 0, { timeout: 180000 });
    await page.emulateNetworkConditions(null);
    check(await page.evaluate(() => document.getElementById('loading').classList.contains('done')),
          'the loading bar goes once the game draws');
    const firstFrameMs = await page.evaluate(() => Module.bastionFirstFrameAt);
    const welcome = await until('tutorial.showing', true, 60);
    const interactiveMs = await page.evaluate(() => performance.now());
    const runsFirst = (await query({ cmd: 'gameRun' })).gameRun;
    check(welcome.level && welcome.level.tutShowing === true, 'a first launch opens the board with the tutorial', welcome.level);
    check(typeof welcome.tutorial.bar === 'string' && welcome.tutorial.bar.startsWith('Welcome to'),
          'the welcome bar shows', welcome.tutorial.bar);
    await shot('01-welcome.png');

    // Headless Chromium lets sound start on its own; a phone does not. Held back as a phone would,
    // the sound starts on the first touch.
    const audioBefore = await page.evaluate(async () => {
      const context = Module.SDL2 && Module.SDL2.audioContext;
      if (!context) return 'none';
      await context.suspend();
      return context.state;
    });
    // The welcome bar closes on a touch.
    let handShown = null;
    for (let attempt = 0; attempt < 5 && !handShown; ++attempt) {
      await nextFrames(40);
      await touchTap(270, 200);
      try { handShown = await until('tutorial.guideHand', true, 3); } catch (e) { handShown = null; }
    }
    check(handShown !== null, 'a touch closes the welcome bar and the guide hand shows');
    const audioAfter = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    check(audioBefore === 'suspended' && audioAfter === 'running', 'held back, sound starts on the first touch',
          { before: audioBefore, after: audioAfter });
    await shot('02-guide-hand.png');

    // The guided shape, dragged by touch onto the board.
    let s = await state();
    await drag('touch', s.tray[0], await cell(4));
    s = await until('tutorial.target', 'RerollButton', 10);
    check(s.board.shapes.length === 1, 'a touch drag placed the guided shape', s.board);
    await shot('03-reroll-arrow.png');

    // The reroll button, clicked with the mouse.
    await mouseTap(...Object.values(await centreOf('RerollButton')));
    s = await until('tutorial.guideHand', true, 10);
    check(s.tray.length >= 2, 'a mouse click rerolled the tray', s.tray);

    // The rest of the tray, one shape by mouse, one by touch, once the new shapes have slid into
    // their places (a drag from where a shape was a moment ago grabs nothing).
    await nextFrames(40);
    s = await state();
    await drag('mouse', s.tray[0], await cell(0));
    s = await until('tutorial.guidedTray', 0, 10);
    if (!check(s.board.shapes.length === 2, 'a mouse drag placed the next guided shape', s.board))
      await shot('fail-mouse-drag.png');
    await nextFrames(20);
    s = await state();
    await drag('touch', s.tray[0], await cell(1));
    s = await until('tutorial.target', 'BattleButton', 10);
    await shot('04-battle-arrow.png');

    // The battle button, by touch, starts the first battle.
    const battle = await centreOf('BattleButton');
    await touchTap(battle.x, battle.y);
    s = await until('level.state', 'Play', 10);
    s = await until('progress.tutShown', true, 10);
    check(s.level.tutShowing === false, 'the tutorial ends in the first battle', s.level);

    // Frame time in the browser over three seconds of battle.
    const timing = await page.evaluate(() => new Promise((done) => {
      const f0 = Module.bastionFrames, w0 = Module.bastionFrameWorkMs, t0 = performance.now();
      setTimeout(() => done({ frames: Module.bastionFrames - f0, workMs: Module.bastionFrameWorkMs - w0,
                              ms: performance.now() - t0 }), 3000);
    }));
    await shot('05-first-battle.png');

    // The phone's back button reaches the game as its back key (pausing the battle), and so
    // does the keyboard's Escape (going on).
    const pagesInBattle = (await state()).pages;
    await page.goBack();
    await nextFrames(20);
    const pagesPaused = (await state()).pages;
    check(JSON.stringify(pagesPaused) !== JSON.stringify(pagesInBattle), 'the back button acts as the back key',
          { before: pagesInBattle, after: pagesPaused });
    await shot('06-back-button.png');
    await page.keyboard.press('Escape');
    await nextFrames(40);
    const pagesResumed = (await state()).pages;
    check(JSON.stringify(pagesResumed) === JSON.stringify(pagesInBattle), 'Escape goes back again',
          { paused: pagesPaused, after: pagesResumed });

    // The store is written back to IndexedDB after the frame that changed it.
    await page.waitForFunction(() => {
      const p = Module.bastionPersist;
      return !p.busy && p.syncs > 0 && p.stamp === p.scan();
    }, { timeout: 10000 });
    const syncs = await page.evaluate(() => Module.bastionPersist.syncs);
    // Hiding the page (a phone switching apps) writes the store back as well.
    const syncsHidden = await page.evaluate(() => new Promise((done) => {
      const before = Module.bastionPersist.syncs;
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
      delete document.visibilityState;
      const end = performance.now() + 5000;
      (function wait() {
        if (Module.bastionPersist.syncs > before || performance.now() > end) done(Module.bastionPersist.syncs - before);
        else setTimeout(wait, 20);
      })();
    }));
    check(syncsHidden >= 1, 'hiding the page writes the progress back to IndexedDB', syncsHidden);

    // Reload: the progress comes back from IndexedDB.
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.bastionFrames > 0, { timeout: 180000 });
    const reloadFirstFrameMs = await page.evaluate(() => Module.bastionFirstFrameAt);
    s = await until('pages', ['BrevantGHomeMenu'], 30);
    const reloadInteractiveMs = await page.evaluate(() => performance.now());
    await nextFrames(30);
    s = await state();
    const runsAgain = (await query({ cmd: 'gameRun' })).gameRun;
    check(runsAgain === runsFirst + 1, 'the start count was kept and counted on (' + runsFirst + ' -> ' + runsAgain + ')');
    check(s.progress.tutShown === true, 'the tutorial flag was kept', s.progress);
    check(s.tutorial.showing === false, 'no tutorial on the second visit', s.tutorial);
    await shot('07-after-reload.png');

    // A desktop window: the game keeps a 9:16 box in the middle and draws at that size.
    await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await nextFrames(30);
    const desk = await page.evaluate(() => {
      const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
      return { left: r.left, width: r.width, height: r.height, w: c.width, h: c.height };
    });
    check(Math.abs(desk.width / desk.height - 9 / 16) < 0.01 && Math.abs(desk.left - (1280 - desk.width) / 2) < 1 &&
          desk.w === Math.round(desk.width) && desk.h === Math.round(desk.height),
          'on a desktop the game sits in a 9:16 box and follows its size', desk);
    await shot('08-desktop.png');

    // The game's own warnings and errors count too: a normal run logs none.
    const errors = logs.filter((l) => l.startsWith('pageerror') || /Error|error:|\[(error|warning)\]/.test(l));
    check(errors.length === 0, 'no errors in the page', errors);

    console.log('load at 20 Mbit/s: first frame ' + Math.round(firstFrameMs) + ' ms, interactive (tutorial shown) ' +
                Math.round(interactiveMs) + ' ms after navigation');
    console.log('load from 127.0.0.1 (reload): first frame ' + Math.round(reloadFirstFrameMs) +
                ' ms, interactive (home shown) ' + Math.round(reloadInteractiveMs) + ' ms after navigation');
    console.log('frames: ' + (timing.ms / timing.frames).toFixed(1) + ' ms apart, game work ' +
                (timing.workMs / timing.frames).toFixed(1) + ' ms a frame (' + timing.frames + ' frames in ' +
                Math.round(timing.ms) + ' ms)');
    console.log('storage: ' + syncs + ' IndexedDB syncs before the reload');
  } catch (e) {
    failed++;
    console.log('FAIL ' + e.message);
    console.log(logs.slice(-30).join('\n'));
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log('browser: ' + passed + ' passed, ' + failed + ' failed');
  process.exit(failed === 0 ? 0 : 1);
}

main();
