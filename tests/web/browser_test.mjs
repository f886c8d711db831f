// The browser build in headless Chromium (SwiftShader's software WebGL2),
// driven with real touch events through the DevTools protocol: a first start
// through the menu, the hangar and the mission list into Level1; a take-off
// with the throttle and the stick held by two fingers at once; the first
// frames of Level1 against the native build's screenshot of the same moment;
// the progress of entering Level1 kept across a page reload; the back
// button, sound after the first touch, the ad configuration fetched from
// another origin, a phone's canvas and upright notice, the message where
// WebGL2 is missing, and the graphics preset auto picks on software WebGL and
// where the browser hides its renderer.
// Prints the download size, the time to the first frame and the frame rate
// in flight.
//
//   node browser_test.mjs --site build/web --native build/ci/app/aerovelt [--chromium /usr/bin/chromium]

import { spawn, execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import puppeteer from 'puppeteer-core';

const { values: opts } = parseArgs({
  options: {
    site: { type: 'string' },
    native: { type: 'string' },
    chromium: { type: 'string', default: '/usr/bin/chromium' },
    keep: { type: 'string' },  // a folder to keep the screenshots in
  },
});
if (!opts.site || !opts.native) {
  console.error('usage: node browser_test.mjs --site DIR --native EXECUTABLE [--chromium PATH] [--keep DIR]');
  process.exit(2);
}

const work = mkdtempSync(join(tmpdir(), 'aerovelt_web_test.'));
const keep = opts.keep || work;
mkdirSync(keep, { recursive: true });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const figures = {};
let passes = 0;
let failures = 0;

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (ok) passes++;
  else failures++;
  return ok;
}

// Whether `condition()` comes true within `seconds`, asked every 100 ms.
async function within(seconds, condition) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if (await condition()) return true;
    if (Date.now() > end) return false;
    await sleep(100);
  }
}

// The page's server (scripts/web/serve.py) on a free port.
function startServer() {
  const server = spawn('python3', [new URL('../../scripts/web/serve.py', import.meta.url).pathname, opts.site, '--port', '0'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (d) => {
      text += d;
      const m = /http:\/\/[^\s]+\//.exec(text);
      if (m) resolve({ server, url: m[0] });
    });
    server.on('exit', (code) => reject(new Error(`the page's server ended (${code})`)));
  });
}

// The native build's picture of a scene after `seconds` of game time, at a graphics preset.
function nativeScreenshot(scene, seconds, preset) {
  const file = join(keep, `native_${scene}.png`);
  execFileSync(opts.native, ['--screenshot', file, '--scene', scene, '--at', String(seconds), '--preset', preset],
               { stdio: ['ignore', 'ignore', 'inherit'], env: { ...process.env, SDL_AUDIODRIVER: 'dummy', ALSOFT_DRIVERS: 'null' } });
  return readFileSync(file);
}

// The ad-configuration endpoint, on another origin than the page: the
// browser's fetch hands its reply to the game only with the CORS header.
const adConfig = createServer((request, response) => {
  response.writeHead(200, { 'Content-Type': 'application/json', 'Access-Control-Allow-Origin': '*' });
  response.end(JSON.stringify(Object.fromEntries(Array.from({ length: 10 }, (_, i) => [`k${i}`, `web-unit-${i}`]))));
});
await new Promise((resolve) => adConfig.listen(0, '127.0.0.1', resolve));

const { server, url } = await startServer();
const args = ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
              '--autoplay-policy=user-gesture-required', '--window-size=1280,720'];
// Chromium's sandbox cannot start as root; everyone else keeps it.
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: opts.chromium, headless: true, args,
                                         userDataDir: join(work, 'profile') });

try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720, hasTouch: true });
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push(`page error: ${e.message}`));
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  let downloaded = 0;
  cdp.on('Network.loadingFinished', (e) => { downloaded += e.encodedDataLength; });

  const get = (path) => page.evaluate((p) => JSON.parse(Module.ccall('aerovelt_get', 'string', ['string'], [p])), path);
  const rect = async (path) => {
    const r = await page.evaluate((p) => JSON.parse(Module.ccall('aerovelt_ui_rect', 'string', ['string'], [p])), path);
    if (r.error) throw new Error(r.error);
    return r;
  };
  // Waits for the value at `path`; a wait that runs out is a failure.
  const until = async (path, wanted, seconds) => {
    let value;
    if (await within(seconds, async () => JSON.stringify(value = await get(path)) === JSON.stringify(wanted))) return true;
    return check(false, `${path} is ${JSON.stringify(wanted)} within ${seconds} s (it is ${JSON.stringify(value)})`);
  };
  // Returns once the game has drawn `count` frames more: by then it has
  // sampled what was sent before (the frame under way may have missed it).
  const framesPass = async (count) => {
    const from = await page.evaluate(() => Module.aerovelt_frames);
    await page.waitForFunction((n) => Module.aerovelt_frames >= n, { timeout: 30000 }, from + count);
  };
  // Where a UI element is once it is on screen and still (panels open and the
  // mission carousel glides to its page): the same place over a few frames.
  const still = async (path) => {
    let last = null;
    let error = '';
    const found = await within(15, async () => {
      let now;
      try {
        now = await rect(path);
      } catch (e) {
        error = e.message;
        last = null;
        return false;
      }
      const same = last && Math.abs(now.x - last.x) < 0.5 && Math.abs(now.y - last.y) < 0.5;
      last = now;
      if (!same) await framesPass(3);
      return same;
    });
    if (!found) throw new Error(`${path} did not come to rest on screen within 15 s${error ? ` (${error})` : ''}`);
    return last;
  };
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  // A finger down and up again, each seen by the game in a frame of its own.
  const tap = async (path) => {
    const r = await still(path);
    await touch('touchStart', [{ x: r.x, y: r.y, id: 1 }]);
    await framesPass(2);
    await touch('touchEnd', []);
    await framesPass(2);
  };
  const firstFrame = async () => {
    await page.waitForFunction(() => window.Module && Module.aerovelt_frames > 0, { timeout: 60000 });
    return page.evaluate(() => Module.aerovelt_first_frame_ms);
  };

  // First start: a fresh profile, so no saved preferences.
  await page.goto(url);
  figures.first_frame_ms = Math.round(await firstFrame());
  figures.download_bytes = downloaded;
  check(await get('pref:level_played') === null, 'a first start has no saved progress');

  // Auto goes by the desktop's rule for what the browser draws with:
  // SwiftShader is a software renderer, so Low below 8 cores, else Medium.
  const cores = await page.evaluate(() => navigator.hardwareConcurrency);
  const preset = cores < 8 ? 'low' : 'medium';
  const wanted = `RENDER: graphics preset ${preset} (auto: software renderer, ${cores} core${cores === 1 ? '' : 's'})`;
  await within(10, () => log.some((line) => line.startsWith('RENDER: graphics preset ')));
  const renderer = log.find((line) => line.startsWith('RENDER: OpenGL ')) || '(no renderer line)';
  const picked = log.find((line) => line.startsWith('RENDER: graphics preset ')) || '(no preset line)';
  figures.preset = picked.replace('RENDER: graphics preset ', '');
  check(/swiftshader/i.test(renderer) && picked === wanted,
        `auto picks ${preset} on SwiftShader with the browser's ${cores} cores ("${renderer}"; "${picked}")`);
  await until('scene', 'Menu', 40);
  if (await until('pref:level_Unlocked', 1, 10)) check(true, 'the menu starts a new player at mission 1');

  // The browser's back button is the game's back key: it closes the panel
  // that MORE opened.
  await tap('object:Canvas/MainPage/MoreButton');
  await until('object:Canvas/MorePanel.active', true, 10);
  // The audio context resumes asynchronously after the touch.
  check(await within(10, () => page.evaluate(() => Module.aerovelt_sound_state() === 'running')),
        'sound plays after the first touch');
  await page.goBack();
  await until('object:Canvas/MorePanel.active', false, 10);
  check(await get('object:Canvas/MainPage.active') === true, 'the back button leads from MORE back to the menu');

  // Menu -> hangar -> mission list -> Level1, by touch.
  await tap('object:Canvas/MainPage/PlayButton');
  await until('object:Canvas/StorePanel.active', true, 10);
  await tap('object:Canvas/StorePanel/SelectToLevel');
  await until('object:Canvas/LevelsPanel.active', true, 10);
  await tap('object:Canvas/LevelsPanel/Carousel/Content/Page0/Level1');
  await tap('object:Canvas/LevelsPanel/Start');
  // The mission loads six seconds of game time after START.
  await until('scene', 'Level1', 30);
  await until('Game_Manager.isPlaying', true, 10);

  // The first moments of Level1 beside the native build's picture of them,
  // 1.5 s in, at the preset the browser picked.
  await sleep(1500);
  const webLevel = await page.screenshot({ path: join(keep, 'web_Level1.png') });
  const difference = await compare(browser, webLevel, nativeScreenshot('Level1', 1.5, preset),
                                   nativeScreenshot('Menu', 1.5, preset));
  figures.level1_difference = Number(difference.same.toFixed(1));
  figures.level1_against_menu = Number(difference.other.toFixed(1));
  check(difference.same < 16 && difference.same < difference.other / 2,
        `the browser's Level1 looks like the native one (mean difference ${difference.same.toFixed(1)} of 255; ` +
        `${difference.other.toFixed(1)} against the menu)`);

  // Take-off: one finger pushes the throttle up and holds it, a second pulls
  // the stick back meanwhile.
  const throttle = await rect('object:HUD/GamePlay/Throttle');
  const stick = await rect('object:HUD/JoyStick');
  const t = { x: throttle.x, y: throttle.y + throttle.height / 2 - 5, id: 1 };
  const s = { x: stick.x, y: stick.y, id: 2 };
  await touch('touchStart', [t]);
  await framesPass(2);
  for (let i = 1; i <= 10; i++) {
    await touch('touchMove', [{ ...t, y: t.y - (throttle.height - 10) * i / 10 }]);
    await framesPass(1);
  }
  const tTop = { ...t, y: t.y - (throttle.height - 10) };
  await touch('touchStart', [tTop, s]);
  await framesPass(2);
  for (let i = 1; i <= 6; i++) {
    await touch('touchMove', [tTop, { ...s, y: s.y + stick.height * 0.35 * i / 6 }]);
    await framesPass(1);
  }
  let throttleValue = 0;
  await within(5, async () => (throttleValue = await get('object:HUD/GamePlay/Throttle.Slider.value')) > 0.95);
  check(throttleValue > 0.95, `the throttle is full while the stick is held (${throttleValue.toFixed(2)})`);
  const framesBefore = await page.evaluate(() => Module.aerovelt_frames);
  const startedAt = Date.now();
  let height = 0;
  let speed = 0;
  while (Date.now() - startedAt < 40000 && height < 10) {
    await sleep(250);
    height = (await get('object:Plane0.position'))[1];
    speed = await get('HeliController.speed');
  }
  const frames = (await page.evaluate(() => Module.aerovelt_frames)) - framesBefore;
  figures.frames_per_second = Number((frames / ((Date.now() - startedAt) / 1000)).toFixed(1));
  await page.screenshot({ path: join(keep, 'web_takeoff.png') });
  check(height >= 10, `the aircraft takes off (height ${height.toFixed(1)} m, speed ${(speed * 280 / 1.5).toFixed(0)} ` +
                     `on the read-out, after ${((Date.now() - startedAt) / 1000).toFixed(1)} s)`);
  await touch('touchEnd', []);

  // Entering Level1 the first time is progress; leaving the tab saves it (a
  // hidden tab may be closed without warning), and a reload finds it.
  const played = await get('pref:level_played');
  const lifeCash = await get('pref:health_Index');
  check(played === 1, `entering Level1 counts as played (level_played ${played})`);
  const persisted = await page.evaluate(() => Module.aerovelt_persisted);
  const other = await browser.newPage();
  await other.bringToFront();
  // Asked by evaluation, not by waitForFunction: its default polling runs on
  // animation frames, which a hidden tab does not get.
  const hidden = await within(10, () => page.evaluate(() => document.hidden));
  const saved = hidden && await within(20, () => page.evaluate((n) => Module.aerovelt_persisted > n, persisted));
  check(saved, hidden ? 'hiding the tab copies the progress to IndexedDB' : 'the tab is hidden when another one is in front');
  await other.close();
  await page.bringToFront();
  await page.reload();
  await firstFrame();
  check(await get('pref:level_played') === played && await get('pref:health_Index') === lifeCash,
        `the reloaded page keeps the progress (level_played ${await get('pref:level_played')}, health_Index ${await get('pref:health_Index')})`);

  // A phone: the canvas at its pixel ratio, and the notice while it is upright.
  // It starts with the ad configuration on the endpoint above.
  const phone = await browser.newPage();
  const phoneLog = [];
  phone.on('console', (m) => phoneLog.push(m.text()));
  await phone.setViewport({ width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await phone.goto(`${url}?args=--ad-config%20http://127.0.0.1:${adConfig.address().port}`);
  await phone.waitForFunction(() => window.Module && Module.aerovelt_frames > 0, { timeout: 60000 });
  check(await within(20, () => phoneLog.includes('BannerId : web-unit-1')), 'the ad configuration comes through the browser\'s fetch');
  const canvas = await phone.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  check(canvas[0] === 1688 && canvas[1] === 780, `a phone's canvas has its device pixels (${canvas.join('x')} for 844x390 at 2)`);
  await phone.screenshot({ path: join(keep, 'web_phone_landscape.png') });
  await phone.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  check(await within(5, () => phone.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none')),
        'an upright phone is asked to turn');
  await phone.screenshot({ path: join(keep, 'web_phone_portrait.png') });
  await phone.close();

  // A browser that withholds the unmasked renderer (as some do, for
  // privacy): auto keeps to a graphics card's preset and says why.
  const masked = await browser.newPage();
  const maskedLog = [];
  masked.on('console', (m) => maskedLog.push(m.text()));
  await masked.evaluateOnNewDocument(() => {
    const getExtension = WebGL2RenderingContext.prototype.getExtension;
    WebGL2RenderingContext.prototype.getExtension = function (name) {
      return name === 'WEBGL_debug_renderer_info' ? null : getExtension.call(this, name);
    };
  });
  await masked.goto(url);
  await masked.waitForFunction(() => window.Module && Module.aerovelt_frames > 0, { timeout: 60000 });
  await within(10, () => maskedLog.some((line) => line.startsWith('RENDER: graphics preset ')));
  const maskedPick = maskedLog.find((line) => line.startsWith('RENDER: graphics preset ')) || '(no preset line)';
  check(maskedPick === `RENDER: graphics preset high (auto: renderer hidden by the browser, taken for a graphics card, ` +
                      `${cores} core${cores === 1 ? '' : 's'})`,
        `a hidden renderer counts as a graphics card ("${maskedPick}")`);
  await masked.close();

  const errors = log.filter((line) => /page error|does not compile|does not link|GL_INVALID|WebGL: /.test(line));
  check(errors.length === 0, `no script or WebGL errors${errors.length ? ': ' + errors.slice(0, 5).join(' | ') : ''}`);
  if (failures) console.log('page log:\n  ' + log.slice(-40).join('\n  '));

  // Without WebGL2 the page says so instead of starting.
  const plain = await puppeteer.launch({ executablePath: opts.chromium, headless: true, args: [...args, '--disable-webgl'] });
  try {
    const page = await plain.newPage();
    await page.goto(url);
    const text = await page.evaluate(() => getComputedStyle(document.getElementById('fail')).display !== 'none' && document.getElementById('fail').textContent);
    check(typeof text === 'string' && text.includes('WebGL2'), 'a browser without WebGL2 is told so');
  } finally {
    await plain.close();
  }
} catch (e) {
  check(false, `the browser test ran through (${e.message})`);
} finally {
  await browser.close();
  server.kill();
  adConfig.close();
  if (!opts.keep) rmSync(work, { recursive: true, force: true });
}

console.log(`web: download ${(figures.download_bytes / 1e6).toFixed(2)} MB, first frame ${figures.first_frame_ms} ms, ` +
            `${figures.frames_per_second} frames/s in flight at 1280x720 (software WebGL)`);
console.log(`web figures: ${JSON.stringify(figures)}`);
console.log(`web: ${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);

// Mean absolute difference (0..255 per channel) of `image` from `same` and
// from `other`, all scaled down to 160x90, which evens out the renderers'
// differences in edges and fine detail.
async function compare(browser, image, same, other) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (a, b, c) => {
      const pixels = async (base64) => {
        const img = new Image();
        img.src = 'data:image/png;base64,' + base64;
        await img.decode();
        const canvas = new OffscreenCanvas(160, 90);
        const g = canvas.getContext('2d');
        g.imageSmoothingQuality = 'high';
        g.drawImage(img, 0, 0, 160, 90);
        return g.getImageData(0, 0, 160, 90).data;
      };
      const [pa, pb, pc] = await Promise.all([pixels(a), pixels(b), pixels(c)]);
      const diff = (p, q) => {
        let sum = 0;
        for (let i = 0; i < p.length; i += 4) sum += Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2]);
        return sum / (p.length / 4 * 3);
      };
      return { same: diff(pa, pb), other: diff(pa, pc) };
    }, image.toString('base64'), same.toString('base64'), other.toString('base64'));
  } finally {
    await page.close();
  }
}
