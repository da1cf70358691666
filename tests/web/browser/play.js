// The browser build played in Debian's headless Chromium at a phone's
// viewport (375x667 points, pixel ratio 2, touch), from the page make
// serve-web serves: the title, the advert closed with a click, a new game
// through the opening into room 1, the meat bun taken with a touch tap; the
// hint screen asked for while its content is held back (its first download
// failed), waiting with the loading line until it is let through;
// a reload, continue, and the bun still in the bag; the title's picture
// against the native headless frame; a second tab told that the game is open
// elsewhere.
//
//   node play.js [--web DIR] [--native ESCAPE] [--out DIR] [--measure]
//
// DIR is the browser build (build-web/), ESCAPE the native program (for the
// title's frame). CHROMIUM names the browser when it is not `chromium` on
// the PATH. --measure also times the title, and the arrival of the content
// that comes while the game runs, on localhost and on a throttled
// connection (9 Mbit/s, 40 ms) and prints the figures; the test itself
// asserts no time. Every wait is for a state of the game (asked through the
// page's escape_check, escape_where and escape_time), with a limit that only
// turns a hang into a failure.
'use strict';
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const puppeteer = require('puppeteer-core');

const top = path.join(__dirname, '..', '..', '..');
function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : fallback;
}
const webDir = path.resolve(option('--web', path.join(top, 'build-web')));
const nativeProgram = path.resolve(option('--native', path.join(top, 'build', 'escape')));
const outDir = path.resolve(option('--out', path.join(top, 'build-web-test')));
const measure = process.argv.includes('--measure');
const LIMIT = 180000;  // ms: a state not reached by then is a failure, not a slow machine

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on the PATH (tools/install_deps.sh chromium), or set CHROMIUM');
}

// The page's server on a free port; its first line is the address, printed
// once it listens.
function startServer() {
  const server = spawn('python3', [path.join(top, 'tools', 'web', 'serve.py'), webDir, '--port', '0'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let text = '';
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error('the server stopped: ' + code)));
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const newline = text.indexOf('\n');
      if (newline >= 0) resolve({ server, address: text.slice(0, newline).trim() });
    });
  });
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'escape-chromium-'));
  // puppeteer adds --headless itself (Chromium's own headless mode).
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile,
                '--force-color-profile=srgb', '--lang=en-US', '--mute-audio',
                // WebGL on the CPU without a GPU, asked for by name (our own page only)
                '--enable-unsafe-swiftshader'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, protocolTimeout: LIMIT });
  return { browser, profile };
}

const PHONE = { width: 375, height: 667, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

async function phonePage(browser, log) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  return page;
}

// The game's answers, once it runs.
const game = {
  check: (page, line) => page.evaluate((l) => Module.ccall('escape_check', 'string', ['string'], [l]), line),
  time: (page) => page.evaluate(() => Module.ccall('escape_time', 'number', [], [])),
};

async function untilCheck(page, line) {
  await page.waitForFunction(
    (l) => window.Module && Module.calledRun && Module.ccall && Module.ccall('escape_check', 'string', ['string'], [l]) === '',
    { polling: 50, timeout: LIMIT }, line);
}

async function expectCheck(page, line) {
  const answer = await game.check(page, line);
  if (answer !== '') throw new Error(line + ': ' + answer);
}

// Where a tap on the node lands on the page, once it is there.
async function untilWhere(page, name) {
  const handle = await page.waitForFunction(
    (n) => {
      if (!(window.Module && Module.calledRun && Module.ccall)) return false;
      const at = Module.ccall('escape_where', 'string', ['string'], [n]);
      return at ? at.split(' ').map(Number) : false;
    },
    { polling: 50, timeout: LIMIT }, name);
  return handle.jsonValue();
}

// Game time, as a script's "wait": the game's clock, not the machine's.
async function wait(page, seconds) {
  const until = (await game.time(page)) + seconds;
  await page.waitForFunction((t) => Module.ccall('escape_time', 'number', [], []) >= t,
                             { polling: 50, timeout: LIMIT }, until);
}

async function touch(page, name) {
  const [x, y] = await untilWhere(page, name);
  await page.touchscreen.tap(x, y);
}

async function click(page, name) {
  const [x, y] = await untilWhere(page, name);
  await page.mouse.click(x, y);
}

// The title with its start-up advert closed (a click, as on a computer).
async function title(page) {
  await untilCheck(page, 'expect scene TitleScene');
  await click(page, 'advert:close');
  await page.waitForFunction(() => Module.ccall('escape_where', 'string', ['string'], ['advert:close']) === '',
                             { polling: 50, timeout: LIMIT });
}

async function newGameIntoRoom1(page) {
  await title(page);
  await wait(page, 1.5);
  await touch(page, 'ButtonStart');
  await untilCheck(page, 'expect scene MangaScene');
  await wait(page, 1);
  for (let i = 0; i < 5; ++i) {
    await touch(page, 'ButtonNext');
    await wait(page, 0.8);
  }
  await touch(page, 'ButtonNext');
  await untilCheck(page, 'expect scene GameScene');
  await wait(page, 1);
  await expectCheck(page, 'expect active Popup_Tutorial1');
  await touch(page, 'TapArea');
  await wait(page, 0.5);
  await touch(page, 'TapArea');
  await wait(page, 0.5);
  await expectCheck(page, 'expect flag TutorialFinish');
  await touch(page, 'PlasticBag');
  await wait(page, 1);
  await expectCheck(page, 'expect active Detail_PlasticBag');
  await touch(page, 'MeatBun');
  await untilCheck(page, 'expect flag GetItemMeatBun');
  await expectCheck(page, 'expect sprite Item_1 Item_7');
}

// The content that comes while the game plays (content-later.data): its
// first download fails (the page tries again), the second is held back
// until release() is called, so the test decides when it arrives and
// nothing races the player.
async function holdLaterContent(page) {
  let release = null, heldNow = null;
  let asked = 0;
  const released = new Promise((resolve) => { release = resolve; });
  const held = new Promise((resolve) => { heldNow = resolve; });
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (!request.url().endsWith('/content-later.data') || asked >= 2) {
      request.continue();
      return;
    }
    if (++asked === 1) {
      request.abort('failed');
    } else {
      heldNow();
      released.then(() => request.continue());
    }
  });
  return { release, held };
}

// From room 1 to the hint screen, whose art has not arrived: the change
// waits in the black with the loading line, the game's clock going on, and
// goes on once the content is in; then back to play.
async function hintScreenWaitsForItsContent(page, later) {
  await touch(page, 'ButtonClose');  // the bun's popup
  await wait(page, 0.5);
  await touch(page, 'ButtonBatsu');  // the bag's close-up
  await wait(page, 1);
  await touch(page, 'HintButton');
  await untilCheck(page, 'expect active LoadingLine');
  // asked for again after the failure
  let timer = null;
  await Promise.race([later.held, new Promise((_, no) => {
    timer = setTimeout(() => no(new Error('the later content was not asked for again')), LIMIT);
  })]);
  clearTimeout(timer);
  await wait(page, 2);
  await expectCheck(page, 'expect scene GameScene');
  await expectCheck(page, 'expect active LoadingLine');
  // The line's text, as the check that it is not "-" reports it.
  const answer = await game.check(page, 'expect text LoadingLine "-"');
  const line = (/the text is "(.*)"/.exec(answer) || [])[1] || '';
  if (!/^Loading\.\.\. \d+%$/.test(line)) throw new Error('the loading line reads: ' + answer);
  later.release();
  await page.waitForFunction(() => document.body.dataset.later === 'in', { polling: 50, timeout: LIMIT });
  await untilCheck(page, 'expect scene HintScene');
  await expectCheck(page, 'expect inactive LoadingLine');
  await wait(page, 1);
  await touch(page, 'ButtonBack');
  await untilCheck(page, 'expect scene GameScene');
  await wait(page, 1);
  await expectCheck(page, 'expect sprite Item_1 Item_7');
  return line;
}

async function continueIntoRoom1(page) {
  await title(page);
  await wait(page, 1.5);
  await touch(page, 'ButtonContinue');
  await untilCheck(page, 'expect scene GameScene');
  await wait(page, 1);
  await expectCheck(page, 'expect flag GetItemMeatBun');
  await expectCheck(page, 'expect sprite Item_1 Item_7');
  await expectCheck(page, 'expect int ItemCount 1');
}

// The native program's title from two seconds after its advert on, a
// picture every 0.1 s for 3 s: the first is the title, and what moves among
// them (the cat and the mouse bob) is left out of the comparison, since the
// browser's frames fall at other instants of game time.
function nativeTitles() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'escape-native-'));
  const script = path.join(dir, 'title.script');
  const lines = ['until scene TitleScene', 'until ad', 'ad close', 'wait 2s'];
  const count = 30;
  for (let i = 0; i < count; ++i) lines.push(`screenshot title_${i}.png`, 'wait 0.1s');
  fs.writeFileSync(script, lines.join('\n') + '\n');
  execFileSync(nativeProgram, ['--headless', '--language', 'English', '--data-dir', dir, '--save', path.join(dir, 'save.db'),
                               '--script', script], { cwd: dir, stdio: ['ignore', 'ignore', 'inherit'] });
  const pngs = [];
  for (let i = 0; i < count; ++i) pngs.push(fs.readFileSync(path.join(dir, `title_${i}.png`)));
  fs.rmSync(dir, { recursive: true, force: true });
  return pngs;
}

// The pictures decoded by the browser itself. Pixels that change among the
// native ones are left out; over the rest, the largest difference of any
// channel between `shot` and the first native picture, and how many pixels
// differ by more than `tolerance`.
async function comparePictures(browser, shot, natives, tolerance) {
  const page = await browser.newPage();
  const result = await page.evaluate(async (pShot, pNatives, tol) => {
    async function pixels(b64) {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height);
      const ctx = c.getContext('2d', { colorSpace: 'srgb' });
      ctx.drawImage(img, 0, 0);
      return { w: img.width, h: img.height, data: ctx.getImageData(0, 0, img.width, img.height).data };
    }
    const x = await pixels(pShot);
    const ys = [];
    for (const p of pNatives) ys.push(await pixels(p));
    const y = ys[0];
    if (x.w !== y.w || x.h !== y.h) return { size: [x.w, x.h, y.w, y.h] };
    let most = 0, over = 0, moving = 0;
    const box = [x.w, x.h, -1, -1];
    const marks = new OffscreenCanvas(x.w, x.h);
    const mctx = marks.getContext('2d');
    const mark = mctx.createImageData(x.w, x.h);
    for (let i = 0; i < x.data.length; i += 4) {
      if (ys.some((o) => o.data[i] !== y.data[i] || o.data[i + 1] !== y.data[i + 1] || o.data[i + 2] !== y.data[i + 2])) {
        ++moving;
        continue;
      }
      let d = 0;
      for (let k = 0; k < 3; ++k) d = Math.max(d, Math.abs(x.data[i + k] - y.data[i + k]));
      most = Math.max(most, d);
      if (d > tol) {
        ++over;
        const px = (i / 4) % x.w, py = Math.floor(i / 4 / x.w);
        box[0] = Math.min(box[0], px), box[1] = Math.min(box[1], py), box[2] = Math.max(box[2], px), box[3] = Math.max(box[3], py);
        mark.data[i] = 255, mark.data[i + 3] = 255;
      }
    }
    mctx.putImageData(mark, 0, 0);
    const blob = await marks.convertToBlob({ type: 'image/png' });
    const bytes = new Uint8Array(await blob.arrayBuffer());
    let bin = '';
    for (const b of bytes) bin += String.fromCharCode(b);
    return { most, over, moving, box, marks: btoa(bin), pixels: x.w * x.h };
  }, shot.toString('base64'), natives.map((n) => n.toString('base64')), tolerance);
  await page.close();
  return result;
}

async function timeToTitle(browser, address, throttle) {
  const ctx = await browser.createBrowserContext();  // a fresh cache and storage
  const page = await ctx.newPage();
  await page.setViewport(PHONE);
  if (throttle) {
    await page.emulateNetworkConditions({ download: (9e6 / 8), upload: (9e6 / 8), latency: 40 });
  }
  const start = Date.now();
  await page.goto(address);
  await untilCheck(page, 'expect scene TitleScene');
  const ms = Date.now() - start;
  const heap = await page.evaluate(() => Module.HEAPU8.length);
  await page.waitForFunction(() => document.body.dataset.later === 'in', { polling: 20, timeout: LIMIT });
  const laterMs = Date.now() - start;
  await ctx.close();
  return { ms, heap, laterMs };
}

function sizes() {
  const rows = [];
  for (const name of fs.readdirSync(webDir).sort()) {
    const file = path.join(webDir, name);
    if (!fs.statSync(file).isFile() || name.endsWith('.gz')) continue;
    const raw = fs.readFileSync(file);
    rows.push({ name, raw: raw.length, gzip: zlib.gzipSync(raw, { level: 6 }).length });
  }
  return rows;
}

let serverProcess = null;
process.on('exit', () => serverProcess && serverProcess.kill());

async function main() {
  if (!fs.existsSync(path.join(webDir, 'index.html'))) throw new Error('no page in ' + webDir + ': make web first');
  fs.mkdirSync(outDir, { recursive: true });
  const { server, address } = await startServer();
  serverProcess = server;
  const { browser, profile } = await launch();
  const log = [];
  let failed = false;
  try {
    const page = await phonePage(browser, log);
    const later = await holdLaterContent(page);
    await page.goto(address);
    await newGameIntoRoom1(page);
    console.log('new game: the meat bun taken in room 1 with a touch tap');
    const waited = await hintScreenWaitsForItsContent(page, later);
    console.log('the hint screen waited for the later content ("' + waited + '") and opened once it was in');
    await wait(page, 0.5);

    await page.reload();
    await continueIntoRoom1(page);
    console.log('after a reload: continue, and the bun is still in the bag');

    // The title's picture: a fresh profile's first title, as the native one.
    const fresh = await browser.createBrowserContext();
    const titlePage = await fresh.newPage();
    await titlePage.setViewport(PHONE);
    await titlePage.goto(address);
    await title(titlePage);
    await wait(titlePage, 2);
    const shot = await titlePage.screenshot({ type: 'png' });
    fs.writeFileSync(path.join(outDir, 'title_browser.png'), shot);
    const natives = nativeTitles();
    fs.writeFileSync(path.join(outDir, 'title_native.png'), natives[0]);
    // WebGL and the native software renderer blend a few glyph edges a unit apart.
    const TOLERANCE = 3;
    const diff = await comparePictures(browser, shot, natives, TOLERANCE);
    if (diff.size) throw new Error('the title pictures differ in size: ' + diff.size.join(' '));
    fs.writeFileSync(path.join(outDir, 'title_differences.png'), Buffer.from(diff.marks, 'base64'));
    if (diff.moving > diff.pixels / 10) throw new Error(`too much of the title moves to compare: ${diff.moving} pixels`);
    console.log(`title against the native frame: at most ${diff.most}/255 per channel, ${diff.over} of ` +
                `${diff.pixels} pixels over ${TOLERANCE}, within ${diff.box.join(' ')} (${diff.moving} moving pixels left out)`);
    if (diff.over > 0) throw new Error(`the title differs from the native frame by more than ${TOLERANCE}/255`);

    // The phone turned on its side: the canvas follows at the pixel ratio, the
    // game bars the sides, and a click on the start button still lands on it.
    await titlePage.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width });
    await titlePage.waitForFunction((w, h) => Module.canvas.width === w && Module.canvas.height === h,
                                    { polling: 50, timeout: LIMIT }, PHONE.height * 2, PHONE.width * 2);
    const [sx] = await untilWhere(titlePage, 'ButtonStart');
    const half = (PHONE.width * 750) / 1334 / 2;  // the portrait picture's half width, barred both sides
    if (Math.abs(sx - PHONE.height / 2) > half) throw new Error('the start button lies outside the picture: ' + sx);
    await click(titlePage, 'ButtonStart');
    await untilCheck(titlePage, 'expect scene MangaScene');
    console.log('turned on its side: the canvas follows and a click still lands');

    // A second tab of the same browser: the game is open in the first.
    const second = await phonePage(browser, log);
    await second.goto(address);
    await second.waitForFunction(() => document.body.dataset.game === 'elsewhere' &&
                                       !document.getElementById('elsewhere').hidden, { timeout: LIMIT });
    const notice = await second.$eval('#elsewhere', (el) => el.textContent);
    const started = await second.evaluate(() => typeof Module !== 'undefined');
    if (started) throw new Error('the second tab started the game');
    console.log('a second tab: "' + notice + '"');
    await fresh.close();

    if (measure) {
      for (const row of sizes()) console.log(`size ${row.name}: ${row.raw} bytes, ${row.gzip} gzipped`);
      const local = await timeToTitle(browser, address, false);
      console.log(`title on localhost: ${local.ms} ms, wasm heap ${local.heap} bytes; ` +
                  `the later content in at ${local.laterMs} ms`);
      const slow = await timeToTitle(browser, address, true);
      console.log(`title at 9 Mbit/s, 40 ms: ${slow.ms} ms; the later content in at ${slow.laterMs} ms`);
    }
  } catch (e) {
    failed = true;
    console.error('browser test failed:', e.message);
    console.error(log.slice(-40).join('\n'));
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (failed) process.exit(1);
  console.log('browser test passed');
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
