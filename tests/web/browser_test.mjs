// The browser page in headless Chromium: typed keys give the screens and
// pictures that the headless host gives for the same key script, saved
// files survive a reload, prints open in a print view and become downloads,
// full or missing storage never freezes the program, touch-only phones type
// with on-screen keys, Mac Option keys type, the page is readable by screen
// readers, works offline and from precompressed files, says what to do when
// opened from disk, takes the mouse and a finger as the headless host's
// mouse does, and the figures of the page (load to splash, bundle
// size, idle CPU, key to frame) are reported.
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

// A static server on 127.0.0.1 for the bundle. Like nginx's gzip_static it
// sends a file's .gz copy where the browser takes gzip; `sent` counts how
// often each way was taken.
const sent = {gzip: 0, plain: 0};
function serve(directory) {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
                 '.svg': 'image/svg+xml', '.png': 'image/png', '.webmanifest': 'application/manifest+json'};
  const server = http.createServer((request, response) => {
    const requested = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const name = path.normalize(requested).replace(/^(\.\.[/\\])+/, '');
    const file = path.join(directory, name === '/' ? 'index.html' : name);
    const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '') && fs.existsSync(file + '.gz');
    fs.readFile(gzip ? file + '.gz' : file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      ++sent[gzip ? 'gzip' : 'plain'];
      response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                               ...(gzip ? {'Content-Encoding': 'gzip'} : {})}).end(data);
    });
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The headless host's screen, picture and print for a key script, run in a
// directory holding `files` (kDirectory for a directory, where no file can be saved).
const kDirectory = Symbol('directory');
function headless(keys, files = {}) {
  const directory = fs.mkdtempSync(path.join(os.tmpdir(), 'vekraum-web-'));
  for (const [name, bytes] of Object.entries(files)) {
    if (bytes === kDirectory) fs.mkdirSync(path.join(directory, name));
    else fs.writeFileSync(path.join(directory, name), bytes);
  }
  try {
    execFileSync(binary, ['--host=headless', '--keys=' + keys, '--dump=screen.txt', '--png=screen.png',
                          '--lpt1=print.prn'], {cwd: directory});
  } catch (error) {
    if (error.status !== 3) throw error;  // 3: the script is used up
  }
  const read = name => fs.existsSync(path.join(directory, name)) ? fs.readFileSync(path.join(directory, name)) : null;
  const result = {dump: read('screen.txt').toString(), png: read('screen.png'), print: read('print.prn'),
                  files: Object.fromEntries(fs.readdirSync(directory, {withFileTypes: true})
                      .filter(entry => entry.isFile()).map(entry => [entry.name, read(entry.name)]))};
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

// The share of the picture's pixels that equal the PNG's.
function equalPixels(page, png) {
  return page.evaluate(async base64 => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const screen = vekraumPage.picture;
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

// The bundle as served: plain, and with the .gz copies where there are some.
function bundleBytes() {
  let plain = 0, compressed = 0;
  for (const name of fs.readdirSync(bundle).filter(file => !file.endsWith('.gz'))) {
    const file = path.join(bundle, name);
    plain += fs.statSync(file).size;
    compressed += fs.statSync(fs.existsSync(file + '.gz') ? file + '.gz' : file).size;
  }
  return {plain, compressed};
}

// Every .gz copy holds its file.
function precompressedIntact() {
  return fs.readdirSync(bundle).filter(name => name.endsWith('.gz')).every(name =>
      zlib.gunzipSync(fs.readFileSync(path.join(bundle, name))).equals(fs.readFileSync(path.join(bundle, name.slice(0, -3)))));
}

const vector = (...components) => '{PgUp}' + components.join('{Down}') + '{Tab}';
const kPiercing = '{Enter}ss{Enter}' + vector(1, 1, 1) + vector(1, 0, -1) + vector(0, 1, 0) + vector(0, 0, 0) +
                  vector(1, 1, 1) + '{Enter}';

const server = await serve(bundle);
const url = 'http://127.0.0.1:' + server.address().port + '/index.html';
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vekraum-chromium-'));
// Chromium refuses to start as root unless its sandbox is off; the
// background services would only try to reach the network.
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, userDataDir: profile,
  args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-dev-shm-usage', '--window-size=1280,900',
         '--autoplay-policy=no-user-gesture-required', '--disable-background-networking', '--disable-component-update',
         '--disable-sync', '--no-first-run'],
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

// At 1366 x 768, and there at 200 % zoom, the screen fills the largest 4:3
// area of the stage in the screen's own pixels, the picture's pixels
// keeping their colours away from their edges. (Headless Chromium tells a
// page of a new pixel ratio only when it loads.)
async function scaling(page) {
  for (const [what, ratio] of [['1366 x 768', 1], ['1366 x 768 at 200 % zoom', 2]]) {
    await page.setViewport({width: 1366, height: 768, deviceScaleFactor: ratio});
    await load(page, url);
    const shown = await page.evaluate(() => {
      const ratio = window.devicePixelRatio;
      const stage = document.getElementById('stage');
      const canvas = document.getElementById('screen');
      const width = Math.min(Math.floor(stage.clientWidth * ratio), Math.floor(stage.clientHeight * ratio * 4 / 3));
      const picture = vekraumPage.picture;
      const own = picture.getContext('2d').getImageData(0, 0, picture.width, picture.height).data;
      const on = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let equal = 0, total = 0;
      for (let y = 3; y < canvas.height; y += 7) {
        for (let x = 3; x < canvas.width; x += 7) {
          const i = (y * canvas.width + x) * 4;
          const j = (Math.floor(y * picture.height / canvas.height) * picture.width +
                     Math.floor(x * picture.width / canvas.width)) * 4;
          ++total;
          if (own[j] === on[i] && own[j + 1] === on[i + 1] && own[j + 2] === on[i + 2]) ++equal;
        }
      }
      return {width: canvas.width, height: canvas.height, expected: [width, Math.floor(width * 3 / 4)],
              css: canvas.getBoundingClientRect().width * ratio, equal: equal / total};
    });
    check(shown.width === shown.expected[0] && shown.height === shown.expected[1] &&
          Math.abs(shown.css - shown.width) < 1,
          what + ': the screen takes ' + shown.width + ' x ' + shown.height + ' device pixels of ' + shown.expected);
    check(shown.equal >= 0.9, what + ': ' + (shown.equal * 100).toFixed(1) + ' % of the pixels keep their colour');
  }
  await page.setViewport({width: 1280, height: 900, deviceScaleFactor: 1});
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
  const prints = await page.$$eval('#prints a', links => links.map(link => link.textContent).sort());
  const printBytes = await page.evaluate(() => vekraumPage.stats.prints.map(bytes => Array.from(bytes)));
  // The headless host ends its run at the first poll for a key after the
  // script, which the print makes after its first line: the page's print
  // begins with those bytes and goes on to the heading and the result.
  const print = Buffer.from(printBytes[0] || []);
  check(prints.join() === 'Ausdruck-001.html,Ausdruck-001.prn' && printed.print &&
        print.subarray(0, printed.print.length).equals(printed.print) && print.includes('Lot') &&
        print.includes('54.736'), 'the print is offered as a download: ' + prints);
  const printDownload = await downloaded(page, 'Ausdruck-001.prn');
  check(printDownload && printDownload.equals(print), 'the print downloads');
  // Its pages are laid out in the print view, over which the print dialog opens.
  await page.waitForFunction(() => window.printDialogs > 0);
  const view = await page.evaluate(() => ({
    open: document.getElementById('print-view').open, sheets: document.querySelectorAll('#print-pages svg').length,
    text: [...document.querySelectorAll('#print-pages text')].map(text => text.textContent).join(' ')}));
  check(view.open && view.sheets === 1 && view.text.includes('Lot') && view.text.includes('54.736') &&
        view.text.includes('Durchstoßpunkt'), 'the print view shows the printed page: ' + JSON.stringify(view));
  const htmlPrint = (await downloaded(page, 'Ausdruck-001.html') || '').toString();
  check(htmlPrint.startsWith('<!DOCTYPE html>') && htmlPrint.includes('<svg class="sheet"') &&
        htmlPrint.includes('54.736') && !htmlPrint.includes('<script'), 'the printed pages download as an HTML file');
  // Keys go to the print view until it is closed.
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.getElementById('print-view').open);
  check(await page.evaluate(() => window.printDialogs === 1), 'the print dialog opened once');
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
    transfer.items.add(new File(['dropped'], 'Grüße€.TXT'));
    document.getElementById('stage').dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true}));
  });
  await page.waitForFunction(() => [...document.querySelectorAll('#files a')].some(a => a.textContent === 'FALL.TXT'));
  check(true, 'a file dropped on the page is listed');
  // Names the program cannot use are refused or changed, and the page says so.
  const names = await page.$$eval('#files a', links => links.map(link => link.textContent));
  const told = await page.$eval('#status', status => status.textContent);
  check(names.includes('Grüße_.TXT') && !names.includes('..') && told.includes('„..“ nicht hochgeladen') &&
        told.includes('„Grüße€.TXT“ heißt hier „Grüße_.TXT“'), 'unusable names are refused or changed: ' + told);

  const second = await browser.newPage();
  await second.goto(url);
  await second.waitForSelector('#status:not([hidden])');
  check(await second.evaluate(() => vekraumPage.stats.firstDrawMs === null), 'a second page does not run the program');
  await second.close();

  // The temporary file of a save cut off by closing the page is not restored.
  await page.evaluate(() => new Promise(resolve => {
    const request = indexedDB.open('/vekraum');
    request.onsuccess = () => {
      const transaction = request.result.transaction(['FILE_DATA'], 'readwrite');
      transaction.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(3)},
                                               '/vekraum/.~BILD.GRF.42-1');
      transaction.oncomplete = () => {
        request.result.close();
        resolve();
      };
    };
  }));
  await load(page, url);
  const kept = await browserFiles(page);
  check(!('.~BILD.GRF.42-1' in kept), 'a temporary file left in the browser\'s storage is not restored');
  check(['BILD.GRF', 'BILD.VEK', 'BILD.ERG', 'HOCH.VEK', 'FALL.TXT', 'Grüße_.TXT'].every(name => name in kept),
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
    const rect = document.getElementById('screen').getBoundingClientRect();
    const picture = vekraumPage.picture;
    return [rect.left + (px + 0.5) * rect.width / picture.width, rect.top + (py + 0.5) * rect.height / picture.height];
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

// A page of its own origin, so that it starts with no stored files; `prepare`
// runs on the page before it loads.
const servers = [server];
async function freshPage(prepare) {
  const own = await serve(bundle);
  servers.push(own);
  const page = await browser.newPage();
  page.on('pageerror', error => check(false, 'page error: ' + error.message));
  if (prepare) await prepare(page, 'http://127.0.0.1:' + own.address().port);
  return {page, url: 'http://127.0.0.1:' + own.address().port + '/index.html'};
}

const statusText = page => page.$eval('#status', status => (status.hidden ? '' : status.textContent));

// The names in the page's working directory and in its database.
function storedNames(page) {
  return page.evaluate(async () => {
    const memory = Module.FS.readdir('/vekraum').filter(name => name !== '.' && name !== '..');
    const db = await new Promise(resolve => {
      const request = indexedDB.open('/vekraum');
      request.onsuccess = () => resolve(request.result);
    });
    const keys = await new Promise(resolve => {
      const request = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').getAllKeys();
      request.onsuccess = () => resolve(request.result);
    });
    db.close();
    return {memory, stored: keys.map(key => key.replace('/vekraum/', ''))};
  });
}

// Storage the browser refuses (a quota of 8 KB): a saved picture fails with
// the program's message instead of hanging, no temporary file stays, the side
// panel says so, and an upload that does not fit is taken back with a message.
async function fullStorage() {
  const {page, url: fullUrl} = await freshPage(async (page, origin) => {
    const session = await page.createCDPSession();
    await session.send('Storage.overrideQuotaForOrigin', {origin, quotaSize: 8192});
  });
  await load(page, fullUrl);
  const keys = kPiercing + 'gsBILD{Enter}';
  await type(page, keys);
  // The headless host shows the same message where the name is a directory;
  // the page also knows the cause (its storage is full) and says it on a line
  // above the message, which a directory cannot tell: the text screen is the
  // same, the picture all but that line.
  const what = 'with full storage the picture save ends with its error message';
  const expected = headless(keys, {'BILD.GRF': kDirectory});
  check(await page.evaluate(() => vekraumPage.screenDump()) === expected.dump,
        what + ': the text screen is the headless host\'s');
  const share = await equalPixels(page, expected.png);
  check(share >= kMinimumEqualPixels - 0.03,
        what + ': ' + (share * 100).toFixed(2) + ' % of the pixels are the headless host\'s, the cause\'s line aside');
  await type(page, '{Esc}');
  const names = await storedNames(page);
  check(![...names.memory, ...names.stored].some(name => name.startsWith('.~') || name === 'BILD.GRF'),
        'no temporary file and no half-saved picture stays: ' + JSON.stringify(names));
  check((await statusText(page)).includes('Speicher voll'), 'the side panel says that files are not kept');
  const upload = await page.$('#upload');
  const big = path.join(profile, 'GROSS.VEK');
  fs.writeFileSync(big, Buffer.alloc(16 * 1024, 'x'));
  await upload.uploadFile(big);
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('GROSS.VEK'))
      .catch(() => {});
  const listed = await page.$$eval('#files a', links => links.map(link => link.textContent));
  check(!listed.includes('GROSS.VEK') && !(await storedNames(page)).memory.includes('GROSS.VEK'),
        'an upload that does not fit is refused with a message: ' + await statusText(page));
  await page.close();
}

// Without IndexedDB (private modes) the program runs with its files in
// memory and the page says that they are not kept.
async function noIndexedDb() {
  const {page, url: bareUrl} = await freshPage(page => page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', {get() { throw new DOMException('refused', 'SecurityError'); }});
  }));
  await load(page, bareUrl);
  const keys = kPiercing + 'gsBILD{Enter}';
  await type(page, keys);
  await compare(page, 'without IndexedDB a picture is saved', keys);
  const hint = await page.$eval('#files-hint', element => element.textContent);
  check(hint.includes('Nur in dieser Seite') && (await statusText(page)).includes('nicht im Browser gespeichert'),
        'without IndexedDB the page says that files are not kept');
  await page.close();
}

// Opened from disk the page says that it needs a web server and how to start one.
async function fromDisk() {
  const page = await browser.newPage();
  await page.goto('file://' + path.join(bundle, 'index.html'));
  const shown = await page.$eval('#no-server', message => (message.hidden ? '' : message.textContent));
  check(shown.includes('Webserver') && shown.includes('python3 -m http.server'),
        'opened from disk the page says how to serve it: ' + shown);
  await page.close();
}

// On-screen key labels of key script names.
const kKeyLabels = {Enter: 'Eingabe ↵', Esc: 'Esc', Tab: 'Tab', Up: '↑', Down: '↓', Left: '←', Right: '→',
                    PgUp: 'Bild↑', PgDn: 'Bild↓', BS: '⌫'};

// Types the keys by tapping the on-screen keys, each once the program waits again.
async function tapKeys(page, keys) {
  for (const press of pressesOf(keys)) {
    const name = Object.keys(kKeyNames).find(script => kKeyNames[script] === press);
    const label = name ? kKeyLabels[name] : press.toUpperCase();
    const button = await page.evaluateHandle(text => [...document.querySelectorAll('#keys button')]
        .find(key => key.textContent === text), label);
    const before = await page.evaluate(() => vekraumPage.stats.keyWaits);
    await button.asElement().tap();
    await settled(page, before);
  }
}

// A phone in portrait, touch only: the on-screen keys are shown, the picture
// gets the width with the side panel below it, a task is typed to its result
// with taps, and a file name with the system keyboard (the hidden input).
async function touchOnly() {
  const {page, url: touchUrl} = await freshPage(page => page.setViewport(
      {width: 390, height: 844, hasTouch: true, isMobile: true}));
  await load(page, touchUrl);
  const shape = await page.evaluate(() => {
    const box = id => document.getElementById(id).getBoundingClientRect();
    return {keys: !document.getElementById('keys').hidden, canvas: box('screen').width,
            below: box('side').top >= box('screen').bottom};
  });
  check(shape.keys && shape.canvas >= 380 && shape.below,
        'on a phone the on-screen keys show and the picture gets the width: ' + JSON.stringify(shape));
  await tapKeys(page, kPiercing + 'gs');
  await page.evaluate(() => [...document.querySelectorAll('#keys button')]
      .find(key => key.textContent.includes('Tastatur')).click());
  check(await page.evaluate(() => document.activeElement.id === 'type-in'), 'the system keyboard\'s input has the focus');
  for (const character of 'BILD') {
    const before = await page.evaluate(() => vekraumPage.stats.keyWaits);
    await page.keyboard.sendCharacter(character);
    await settled(page, before);
  }
  await tapKeys(page, '{Enter}');
  await compare(page, 'a task typed with taps, a name with the system keyboard', kPiercing + 'gsBILD{Enter}');
  check(await page.evaluate(() => document.activeElement.id === 'type-in'), 'the input keeps the focus');
  await page.close();
}

// Option combinations of a Mac German layout type their characters (into
// the heading of a print).
async function macOption() {
  const {page, url: macUrl} = await freshPage();
  await load(page, macUrl);
  await type(page, kPiercing + 'd');
  const session = await page.createCDPSession();
  const kOption = [['@', 'KeyL', 0], ['[', 'Digit5', 0], [']', 'Digit6', 0], ['{', 'Digit8', 8], ['}', 'Digit9', 8],
                   ['\\', 'Digit7', 8], ['|', 'Digit7', 0], ['~', 'KeyN', 0]];
  for (const [key, code, shift] of kOption) {
    const before = await page.evaluate(() => vekraumPage.stats.keyWaits);
    const event = {modifiers: 1 | shift, key, code, text: key, unmodifiedText: key};  // 1: Alt (Option)
    await session.send('Input.dispatchKeyEvent', {type: 'keyDown', ...event});
    await session.send('Input.dispatchKeyEvent', {type: 'keyUp', ...event});
    await settled(page, before);
  }
  const expected = await compare(page, 'Mac Option keys type @ [ ] { } \\ | ~', kPiercing + 'd@[]{{}\\|~');
  check(expected.dump.includes('@[]{}\\|~'), 'the heading holds the typed characters');
  await page.close();
}

// For screen readers and the keyboard: a title that says what the page is,
// the canvas labelled, the text screen in a live region, and a key that
// leaves the program for the side panel's buttons and one that goes back.
async function accessible() {
  const {page, url: readUrl} = await freshPage();
  await load(page, readUrl);
  await type(page, '{Enter}');
  const expected = headless('{Enter}');
  const shown = await page.evaluate(() => ({
    title: document.title, label: document.getElementById('screen').getAttribute('aria-label'),
    live: document.getElementById('screen-text').getAttribute('aria-live'),
    text: document.querySelector('#screen-text pre').textContent}));
  check(shown.title.includes('Analytische Geometrie') && shown.label && shown.live === 'polite' &&
        shown.text === expected.dump, 'the title, the canvas\'s label and the live region with the text screen');
  const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.textContent);
  await page.keyboard.down('Alt');
  await page.keyboard.down('Shift');
  await page.keyboard.press('KeyS');
  await page.keyboard.up('Shift');
  await page.keyboard.up('Alt');
  const first = await focused();
  await page.keyboard.press('Tab');
  const second = await focused();
  await page.keyboard.press('Escape');
  const back = await focused();
  await type(page, '{Down}');
  await compare(page, 'after the side panel the keys go to the program again', '{Enter}{Down}');
  check(first === 'upload-button' && second === 'fullscreen' && back === 'screen',
        'Alt+Shift+S reaches the side panel, Tab its buttons, Esc the program: ' + [first, second, back]);
  await page.close();
}

// After a first visit the page opens and runs without its server, and it
// can be installed (a manifest with icons, a service worker).
async function offline() {
  const {page, url: ownUrl} = await freshPage();
  await load(page, ownUrl);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const data = await (await fetch(link.href)).json();
    return {name: data.name, display: data.display, sizes: data.icons.map(icon => icon.sizes)};
  });
  const session = await page.createCDPSession();
  const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
  check(manifest.name && manifest.display === 'standalone' && !installabilityErrors.length,
        'the page can be installed: ' + JSON.stringify({manifest, installabilityErrors}));
  const own = servers[servers.length - 1];
  own.close();
  own.closeAllConnections();
  await load(page, ownUrl);
  await type(page, '{Enter}');
  await compare(page, 'without its server the page runs from its kept copy', '{Enter}');
  await page.close();
}

try {
  await offline();
  await accessible();
  await macOption();
  await touchOnly();
  await fromDisk();
  await fullStorage();
  await noIndexedDb();
  const page = await browser.newPage();
  page.on('pageerror', error => check(false, 'page error: ' + error.message));
  // The print dialog is counted instead of shown.
  await page.evaluateOnNewDocument(() => {
    window.printDialogs = 0;
    window.print = () => ++window.printDialogs;
  });
  await mouseAndTouch(page);
  await startToMenu(page);
  await filesAcrossReloads(page, await taskSavedAndPrinted(page));
  await scaling(page);
} finally {
  await browser.close();
  for (const each of servers) each.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
figures.bundleBytes = bundleBytes();
check(sent.gzip > 0 && precompressedIntact(), 'the precompressed copies are whole and served: ' + JSON.stringify(sent));
console.log('figures: ' + JSON.stringify(figures));
if (failures.length) {
  console.log(failures.length + ' check(s) failed');
  process.exit(1);
}
console.log('browser test passed');
