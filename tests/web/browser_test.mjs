// The browser page in headless Chromium: typed keys give the screens and
// pictures that the headless host gives for the same key script, saved
// files survive a reload, prints become downloads, the mouse and a finger
// do what the headless host's mouse does, and the figures of the
// page (load to splash, bundle size, idle CPU, key to frame) are reported.
// Usage: node browser_test.mjs BUNDLE_DIR VEKRAUM_BINARY
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const [bundle, binary] = process.argv.slice(2).map(argument => path.resolve(argument));
const kMinimumEqualPixels = 0.99;
const kIdleSeconds = 10;
const kQuietMs = 300;
const failures = [];

function check(ok, what) {
  console.log((ok ? 'ok    ' : 'FAILED') + ' ' + what);
  if (!ok) failures.push(what);
}

// A static server on 127.0.0.1 for the bundle.
function serve(directory) {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm'};
  const server = http.createServer((request, response) => {
    const requested = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const name = path.normalize(requested).replace(/^(\.\.[/\\])+/, '');
    const file = path.join(directory, name === '/' ? 'index.html' : name);
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'}).end(data);
    });
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The headless host's screen, picture and print for a key script, run in a
// directory holding `files`.
function headless(keys, files = {}) {
  const directory = fs.mkdtempSync(path.join(os.tmpdir(), 'vekraum-web-'));
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(directory, name), bytes);
  try {
    execFileSync(binary, ['--host=headless', '--keys=' + keys, '--dump=screen.txt', '--png=screen.png',
                          '--lpt1=print.prn'], {cwd: directory});
  } catch (error) {
    if (error.status !== 3) throw error;  // 3: the script is used up
  }
  const read = name => fs.existsSync(path.join(directory, name)) ? fs.readFileSync(path.join(directory, name)) : null;
  const result = {dump: read('screen.txt').toString(), png: read('screen.png'), print: read('print.prn'),
                  files: Object.fromEntries(fs.readdirSync(directory).map(name => [name, read(name)]))};
  fs.rmSync(directory, {recursive: true});
  return result;
}

// Key script names as puppeteer presses them.
const kKeyNames = {Enter: 'Enter', Esc: 'Escape', Tab: 'Tab', Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft',
                   Right: 'ArrowRight', F5: 'F5', PgUp: 'PageUp', PgDn: 'PageDown', Home: 'Home', End: 'End',
                   BS: 'Backspace'};

function pressesOf(keys) {
  const presses = [];
  for (let i = 0; i < keys.length;) {
    if (keys[i] === '{') {
      const end = keys.indexOf('}', i);
      presses.push(kKeyNames[keys.slice(i + 1, end)]);
      i = end + 1;
    } else {
      presses.push(keys[i++]);
    }
  }
  return presses;
}

// The program waits for a key with everything drawn: it has begun a new wait
// since `keyWaitsBefore`, or it polls for keys (a blinking cursor in a
// graphics mode) and has drawn nothing new for a while.
async function settled(page, keyWaitsBefore) {
  await page.waitForFunction((before, pressedMs, quietMs) => {
    const stats = vekraumPage.stats;
    const quiet = performance.now() - Math.max(stats.lastDrawMs, pressedMs) > quietMs;
    return stats.waitingForKey && (stats.keyWaits > before || quiet);
  }, {timeout: 20000}, keyWaitsBefore, await page.evaluate(() => performance.now()), kQuietMs);
}

// Types the keys one by one, each once the program waits for a key again.
async function type(page, keys) {
  for (const key of pressesOf(keys)) {
    const before = await page.evaluate(() => vekraumPage.stats.keyWaits);
    await page.keyboard.press(key);
    await settled(page, before);
  }
}

// The share of the canvas's pixels that equal the PNG's.
function equalPixels(page, png) {
  return page.evaluate(async base64 => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const screen = document.getElementById('screen');
    if (image.width !== screen.width || image.height !== screen.height) return 0;
    const expected = new OffscreenCanvas(image.width, image.height).getContext('2d');
    expected.drawImage(image, 0, 0);
    const a = expected.getImageData(0, 0, image.width, image.height).data;
    const b = screen.getContext('2d').getImageData(0, 0, image.width, image.height).data;
    let equal = 0;
    for (let i = 0; i < a.length; i += 4) {
      if (a[i] === b[i] && a[i + 1] === b[i + 1] && a[i + 2] === b[i + 2]) ++equal;
    }
    return equal / (a.length / 4);
  }, png.toString('base64'));
}

// The page after `keys` against the headless host after all keys so far.
async function compare(page, what, allKeys, files = {}) {
  const expected = headless(allKeys, files);
  const dump = await page.evaluate(() => vekraumPage.screenDump());
  check(dump === expected.dump, what + ': the text screen is the headless host\'s');
  if (dump !== expected.dump) console.log(dump + '\n--- expected ---\n' + expected.dump);
  const share = await equalPixels(page, expected.png);
  check(share >= kMinimumEqualPixels,
        what + ': ' + (share * 100).toFixed(2) + ' % of the pixels are the headless host\'s');
  return expected;
}

// Clicks the list entry named `name` and returns the bytes it downloads.
async function downloaded(page, name) {
  const directory = fs.mkdtempSync(path.join(os.tmpdir(), 'vekraum-download-'));
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: directory});
  await page.evaluate(text => [...document.querySelectorAll('#side a')].find(a => a.textContent === text).click(), name);
  const file = path.join(directory, name);
  for (let waited = 0; !fs.existsSync(file) && waited < 100; ++waited) {
    await new Promise(resolve => setTimeout(resolve, 50));
  }
  const bytes = fs.existsSync(file) ? fs.readFileSync(file) : null;
  fs.rmSync(directory, {recursive: true, force: true});
  return bytes;
}

function browserFiles(page) {
  return page.evaluate(() => Object.fromEntries(Module.FS.readdir('/vekraum')
      .filter(name => name !== '.' && name !== '..')
      .map(name => [name, Array.from(Module.FS.readFile('/vekraum/' + name))])));
}

async function load(page, url) {
  await page.goto(url);
  await settled(page, 0);
}

function bundleBytes() {
  let plain = 0, compressed = 0;
  for (const name of fs.readdirSync(bundle)) {
    const data = fs.readFileSync(path.join(bundle, name));
    plain += data.length;
    compressed += zlib.gzipSync(data, {level: 9}).length;
  }
  return {plain, compressed};
}

const vector = (...components) => '{PgUp}' + components.join('{Down}') + '{Tab}';
const kPiercing = '{Enter}ss{Enter}' + vector(1, 1, 1) + vector(1, 0, -1) + vector(0, 1, 0) + vector(0, 0, 0) +
                  vector(1, 1, 1) + '{Enter}';

const server = await serve(bundle);
const url = 'http://127.0.0.1:' + server.address().port + '/index.html';
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vekraum-chromium-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, userDataDir: profile,
  args: ['--no-sandbox', '--disable-dev-shm-usage', '--window-size=1280,900',
         '--autoplay-policy=no-user-gesture-required'],
  defaultViewport: {width: 1280, height: 900}});
const figures = {};

// Splash and task menu; the figures are taken at the menu.
async function startToMenu(page) {
  await load(page, url);
  figures.loadToSplashMs = await page.evaluate(() => vekraumPage.stats.firstDrawMs);
  await compare(page, 'splash', '');
  const keys = '{Enter}';
  await type(page, keys);
  await compare(page, 'task menu', keys);
  const before = await page.metrics();
  await new Promise(resolve => setTimeout(resolve, kIdleSeconds * 1000));
  const after = await page.metrics();
  figures.idleCpuPercent = +(100 * (after.TaskDuration - before.TaskDuration) / kIdleSeconds).toFixed(3);
  await page.evaluate(() => { vekraumPage.stats.keyToFrameMs.length = 0; });
  await type(page, '{Down}{Up}'.repeat(5));
  const latencies = await page.evaluate(() => vekraumPage.stats.keyToFrameMs);
  figures.keyToFrameMs = {median: latencies.sort((a, b) => a - b)[latencies.length >> 1], max: Math.max(...latencies)};
  await compare(page, 'task menu after moving the bar', keys);
  // Alt+Enter switches to full screen and types no key: the menu stays.
  await page.keyboard.down('Alt');
  await page.keyboard.press('Enter');
  await page.keyboard.up('Alt');
  await new Promise(resolve => setTimeout(resolve, 300));
  await compare(page, 'task menu after Alt+Enter', keys);
  await type(page, '{F5}');  // a key the menu does not know: a short tone
  check(JSON.stringify(await page.evaluate(() => vekraumPage.stats.tones)) === '[500,0]', 'a tone sounds and stops');
}

// From the menu a task to its result and picture, saved and printed; returns
// the headless host's run that saved the same files.
async function taskSavedAndPrinted(page) {
  let keys = kPiercing;
  await type(page, keys.slice('{Enter}'.length));
  await compare(page, 'a task to its result', keys);
  await type(page, 'g');
  await compare(page, 'its spatial picture', keys + 'g');
  await type(page, 'sBILD{Enter}');
  await compare(page, 'the picture saved', keys + 'gsBILD{Enter}');
  // Back at the result the program saves the picture's vectors under its name.
  keys += 'gsBILD{Enter}{Esc}{Enter}';
  await type(page, '{Esc}{Enter}');
  const saved = await compare(page, 'the picture and its vectors saved', keys);
  const files = await browserFiles(page);
  for (const name of ['BILD.GRF', 'BILD.VEK', 'BILD.ERG']) {
    check(files[name] && Buffer.from(files[name]).equals(saved.files[name]), name + ' is the headless host\'s file');
  }
  const download = await downloaded(page, 'BILD.GRF');
  check(download && download.equals(saved.files['BILD.GRF']), 'the file list downloads BILD.GRF');
  await type(page, 'dLot{Enter}');
  const printed = await compare(page, 'the result printed', keys + 'dLot{Enter}');
  const prints = await page.$$eval('#prints a', links => links.map(link => link.textContent));
  const printBytes = await page.evaluate(() => vekraumPage.stats.prints.map(bytes => Array.from(bytes)));
  // The headless host ends its run at the first poll for a key after the
  // script, which the print makes after its first line: the page's print
  // begins with those bytes and goes on to the heading and the result.
  const print = Buffer.from(printBytes[0] || []);
  check(prints.length === 1 && printed.print && print.subarray(0, printed.print.length).equals(printed.print) &&
        print.includes('Lot') && print.includes('54.736'), 'the print is offered as a download: ' + prints);
  const printDownload = await downloaded(page, 'Ausdruck-001.prn');
  check(printDownload && printDownload.equals(print), 'the print downloads');
  return saved;
}

// An upload, a drop, a second page, the files after a reload, a changed
// configuration, the end of the program, and the saved vectors loaded again
// in the saved colours.
async function filesAcrossReloads(page, saved) {
  const upload = await page.$('#upload');
  const uploaded = path.join(profile, 'HOCH.VEK');
  fs.writeFileSync(uploaded, saved.files['BILD.VEK']);
  await upload.uploadFile(uploaded);
  await page.waitForFunction(() => [...document.querySelectorAll('#files a')].some(a => a.textContent === 'HOCH.VEK'));
  check(true, 'an uploaded file is listed');
  await page.evaluate(() => {
    const transfer = new DataTransfer();
    transfer.items.add(new File(['dropped'], 'FALL.TXT'));
    transfer.items.add(new File(['elsewhere'], '..'));
    document.getElementById('stage').dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true}));
  });
  await page.waitForFunction(() => [...document.querySelectorAll('#files a')].some(a => a.textContent === 'FALL.TXT'));
  check(true, 'a file dropped on the page is listed');

  const second = await browser.newPage();
  await second.goto(url);
  await second.waitForSelector('#status:not([hidden])');
  check(await second.evaluate(() => vekraumPage.stats.firstDrawMs === null), 'a second page does not run the program');
  await second.close();

  await load(page, url);
  const kept = await browserFiles(page);
  check(['BILD.GRF', 'BILD.VEK', 'BILD.ERG', 'HOCH.VEK', 'FALL.TXT'].every(name => name in kept),
        'the files survive a reload: ' + Object.keys(kept));
  // A colour changed in the configuration is saved, and used after the next reload.
  const configure = '{Enter}kk{Enter}{Enter}{Enter}{Right}{Enter}{Esc}J{Esc}J';
  await type(page, configure);
  const configured = await compare(page, 'the configuration changed', configure);
  const settings = (await browserFiles(page))['VEKRAUM.CFG'];
  check(settings && Buffer.from(settings).equals(configured.files['VEKRAUM.CFG']),
        'VEKRAUM.CFG is the headless host\'s file');
  await type(page, '{Esc}');
  await page.keyboard.press('j');  // the program ends: it waits for no key again
  await page.waitForFunction(() => vekraumPage.stats.finished !== null);
  check(await page.evaluate(() => vekraumPage.stats.finished === 0 && !document.getElementById('ended').hidden),
        'the exit question answered with J ends the program and the page says so');

  await load(page, url);
  const loadKeys = '{Enter}ss{Enter}l{Enter}{Enter}';
  await type(page, loadKeys);
  await compare(page, 'the saved vectors loaded after a reload', loadKeys,
                {'BILD.VEK': saved.files['BILD.VEK'], 'BILD.ERG': saved.files['BILD.ERG'],
                 'VEKRAUM.CFG': configured.files['VEKRAUM.CFG']});
}

// Where picture pixel (x, y) is on the page.
async function pagePoint(page, x, y) {
  return page.evaluate((px, py) => {
    const screen = document.getElementById('screen');
    const rect = screen.getBoundingClientRect();
    return [rect.left + (px + 0.5) * rect.width / screen.width, rect.top + (py + 0.5) * rect.height / screen.height];
  }, x, y);
}

// Waits until the program waits again after what `act` did.
async function answered(page, act) {
  const before = await page.evaluate(() => vekraumPage.stats.keyWaits);
  await act();
  await settled(page, before);
}

// The mouse and a finger: a click starts a task, a drag turns the picture, a
// finger's drag and the wheel go on from there; each as the headless host's
// key script with the same mouse use.
async function mouseAndTouch(page) {
  await load(page, url);
  await type(page, '{Enter}');
  let keys = '{Enter}';
  // The task menu's fourth entry, "Schnitt von Gerade und Ebene", on row 13 of the VGA text screen (16 pixels a row).
  const [entryX, entryY] = await pagePoint(page, 40 * 9, 12 * 16 + 8);
  await answered(page, () => page.mouse.click(entryX, entryY));
  keys += '{Click:41,13}';
  const rest = kPiercing.slice('{Enter}ss{Enter}'.length) + 'g';
  await type(page, rest);
  keys += rest;
  await compare(page, 'a task chosen by a click, in its picture', keys);
  const [x1, y1] = await pagePoint(page, 300, 200);
  const [x2, y2] = await pagePoint(page, 360, 260);
  await answered(page, async () => {
    await page.mouse.move(x1, y1);
    await page.mouse.down();
    await page.mouse.move(x2, y2, {steps: 5});
    await page.mouse.up();
  });
  keys += '{Drag:300,200,360,260}';
  await compare(page, 'the picture turned by a mouse drag', keys);
  await answered(page, async () => {
    await page.touchscreen.touchStart(x2, y2);
    await page.touchscreen.touchMove(x1, y2);
    await page.touchscreen.touchEnd();
  });
  keys += '{Drag:360,260,300,260}';
  await compare(page, 'the picture turned back by a finger', keys);
  await answered(page, () => page.mouse.wheel({deltaY: -100}));
  keys += '{Wheel:1}';
  await compare(page, 'the picture sized by the wheel', keys);
}

try {
  const page = await browser.newPage();
  page.on('pageerror', error => check(false, 'page error: ' + error.message));
  await mouseAndTouch(page);
  await startToMenu(page);
  await filesAcrossReloads(page, await taskSavedAndPrinted(page));
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
figures.bundleBytes = bundleBytes();
console.log('figures: ' + JSON.stringify(figures));
if (failures.length) {
  console.log(failures.length + ' check(s) failed');
  process.exit(1);
}
console.log('browser test passed');
