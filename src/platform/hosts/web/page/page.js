'use strict';
// The page around the program: the canvas, the keyboard, the tone, the
// working directory in IndexedDB with its file list, and what was printed.
// The program's side of it is src/platform/hosts/web/web_host.cpp, which
// calls vekraumPage; the program itself starts in vekraum.js.

const kHome = '/vekraum';             // the working directory, kept in IndexedDB
// LPT1 to LPT3: each print job becomes a download.
const kPrintFiles = ['/tmp/LPT1.PRN', '/tmp/LPT2.PRN', '/tmp/LPT3.PRN'];
const kToneGain = 0.06;

const vekraumPage = (() => {
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false});
  let image = null;
  let waking = null;      // resolves the wait the program is in
  let timer = null;
  let frameRequested = false;
  let audio = null;
  let oscillator = null;
  let filesSeen = '';
  let keyTime = null;     // when the last key was typed that is not yet drawn
  // What the browser test reads: when the splash was first drawn, how long
  // typed keys took to show, how often the program has begun to wait for a
  // key, and whether it waits or polls for one with everything drawn.
  const stats = {firstDrawMs: null, lastDrawMs: null, frames: 0, keyToFrameMs: [], finished: null, keyWaits: 0,
                 waitingForKey: false, tones: [], prints: []};

  const fs = () => Module.FS;

  function wake(inFrame) {
    if (!waking) return;
    const resolve = waking;
    waking = null;
    stats.waitingForKey = false;
    clearTimeout(timer);
    resolve(inFrame ? 1 : 0);
  }

  function onAnimationFrame() {
    frameRequested = false;
    wake(true);
  }

  // The picture as the program draws it, the same enlarged by whole factors
  // (nearest neighbour), and the canvas on the screen in the screen's own
  // pixels, which takes the enlarged picture in one smooth step down: edges
  // stay sharp at any size. With ?--scale=integer only whole factors.
  const picture = document.createElement('canvas');
  const pictureContext = picture.getContext('2d', {alpha: false});
  const enlarged = document.createElement('canvas');
  const enlargedContext = enlarged.getContext('2d', {alpha: false});
  const kWholeFactorsOnly = decodeURIComponent(location.search.slice(1)).split('&').includes('--scale=integer');

  // The largest 4:3 area of the stage, counted in the screen's pixels so that
  // the page follows the browser's zoom and the device's pixel ratio.
  function shownSize(width, height) {
    const ready = typeof Module !== 'undefined' && Module._WebPlace;
    const factors = kWholeFactorsOnly && ready ? Module._WebPlace(width, height, picture.width, picture.height) : 0;
    if (factors > 0) return [picture.width * (factors >> 8), picture.height * (factors & 255)];
    const shownWidth = Math.max(1, Math.min(width, Math.floor(height * 4 / 3)));
    return [shownWidth, Math.max(1, Math.min(height, Math.floor(shownWidth * 3 / 4)))];
  }

  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const [width, height] = shownSize(Math.floor(stage.clientWidth * ratio), Math.floor(stage.clientHeight * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    canvas.style.width = width / ratio + 'px';
    canvas.style.height = height / ratio + 'px';
    paint();
  }

  function paint() {
    if (!image) return;
    const wide = picture.width * Math.max(1, Math.ceil(canvas.width / picture.width));
    const high = picture.height * Math.max(1, Math.ceil(canvas.height / picture.height));
    if (enlarged.width !== wide || enlarged.height !== high) {
      enlarged.width = wide;
      enlarged.height = high;
    }
    enlargedContext.imageSmoothingEnabled = false;
    enlargedContext.drawImage(picture, 0, 0, wide, high);
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'low';
    context.drawImage(enlarged, 0, 0, canvas.width, canvas.height);
  }

  // A zoom, a move to a screen of another pixel ratio or a new size of the
  // stage lays the page out anew.
  function followPixelRatio() {
    matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)').addEventListener('change', () => {
      layout();
      followPixelRatio();
    }, {once: true});
  }

  function followStage() {
    if (!window.ResizeObserver) return;
    const observer = new ResizeObserver(layout);
    try {
      observer.observe(stage, {box: 'device-pixel-content-box'});
    } catch (error) {
      observer.observe(stage);
    }
  }

  function draw(pixels, width, height) {
    const resized = picture.width !== width || picture.height !== height || !image;
    if (resized) {
      picture.width = width;
      picture.height = height;
      image = pictureContext.createImageData(width, height);
    }
    image.data.set(pixels);
    pictureContext.putImageData(image, 0, 0);
    if (resized) {
      layout();
    } else {
      paint();
    }
    const now = performance.now();
    if (stats.firstDrawMs === null) stats.firstDrawMs = now;
    stats.lastDrawMs = now;
    if (keyTime !== null) stats.keyToFrameMs.push(now - keyTime);
    keyTime = null;
    ++stats.frames;
  }

  function tone(frequency) {
    stats.tones.push(frequency);
    if (oscillator) {
      oscillator.stop();
      oscillator = null;
    }
    if (frequency <= 0 || !audio) return;
    oscillator = audio.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = frequency;
    const gain = audio.createGain();
    gain.gain.value = kToneGain;
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start();
  }

  // Browsers let a page sound only after the user has typed or clicked.
  function allowSound() {
    if (!audio && window.AudioContext) audio = new AudioContext();
    if (audio && audio.state === 'suspended') audio.resume();
  }

  const kModifiers = [['shiftKey', 1], ['ctrlKey', 2], ['altKey', 4], ['metaKey', 8]];

  // The modifier bits of a key event as the program reads them.
  function modifiersOf(event) {
    let modifiers = 0;
    for (const [name, bit] of kModifiers) if (event[name]) modifiers |= bit;
    if (event.getModifierState && event.getModifierState('AltGraph')) modifiers |= 16;
    return modifiers;
  }

  // Alt+Shift+S leaves the program for the side panel, where the keys work
  // the page's controls, and Esc there goes back to the program.
  function movesFocus(event) {
    if (event.altKey && event.shiftKey && event.code === 'KeyS') {
      document.querySelector('#side button, #side a').focus();
      return true;
    }
    const inPanel = event.target instanceof Element && event.target.closest('#side, #keys');
    if (inPanel && event.key === 'Escape') canvas.focus();
    return inPanel;
  }

  function onKeyDown(event) {
    // The print view takes its own keys: Esc closes it, Ctrl+P prints.
    if (event.target instanceof HTMLInputElement || !Module.calledRun || vekraumPrintView.isOpen()) return;
    if (movesFocus(event)) {
      if (event.key === 'Escape' || event.code === 'KeyS') event.preventDefault();
      return;
    }
    allowSound();
    if (event.altKey && event.key === 'Enter') {
      if (!event.repeat) toggleFullscreen();
    } else if (event.key === 'F12') {
      if (!event.repeat && event.shiftKey) copyText();
      if (!event.repeat && !event.shiftKey) savePicture();
    } else {
      if (!sendKey(event.key, event.code, modifiersOf(event))) return;
    }
    event.preventDefault();
  }

  // The mouse, a pen or a finger on the picture, in the picture's own pixels;
  // two fingers pinch to size it. The arrow hides while the user types.
  const touching = new Map();  // pointer id -> where it is
  let pinchSpread = null;      // the fingers' distance not yet turned into wheel steps
  const kPinchStepPx = 40;
  const mouseReady = () => typeof Module !== 'undefined' && Module._WebMouseAt;

  function pictureAt(event) {
    const rect = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - rect.left) * picture.width / Math.max(rect.width, 1));
    const y = Math.floor((event.clientY - rect.top) * picture.height / Math.max(rect.height, 1));
    return [Math.min(Math.max(x, 0), picture.width - 1), Math.min(Math.max(y, 0), picture.height - 1)];
  }

  function pinch() {
    const [a, b] = [...touching.values()];
    const spread = Math.hypot(a.x - b.x, a.y - b.y);
    Module._WebMouseButton(0);  // no drag goes on under two fingers
    if (pinchSpread === null) pinchSpread = spread;
    const steps = Math.trunc((spread - pinchSpread) / kPinchStepPx);
    if (steps !== 0) {
      Module._WebMouseWheel(steps);
      pinchSpread += steps * kPinchStepPx;
    }
  }

  function onPointer(event) {
    if (!mouseReady()) return;
    canvas.style.cursor = '';
    const ends = event.type === 'pointerup' || event.type === 'pointercancel';
    if (event.type === 'pointerdown') {
      if (event.button !== 0) return;
      event.preventDefault();
      canvas.setPointerCapture(event.pointerId);
      touching.set(event.pointerId, {x: event.clientX, y: event.clientY});
    } else if (touching.has(event.pointerId)) {
      touching.set(event.pointerId, {x: event.clientX, y: event.clientY});
    }
    if (touching.size >= 2 && !ends) {
      pinch();
    } else {
      if (touching.size < 2 && !ends) pinchSpread = null;
      const [x, y] = pictureAt(event);
      Module._WebMouseAt(x, y);
      if (event.type === 'pointerdown' && pinchSpread === null) Module._WebMouseButton(1);
      if (ends) Module._WebMouseButton(0);
    }
    if (ends) touching.delete(event.pointerId);
    if (touching.size === 0) pinchSpread = null;
    wake(false);
  }

  function onWheel(event) {
    if (!mouseReady()) return;
    event.preventDefault();
    const steps = event.deltaY < 0 ? 1 : event.deltaY > 0 ? -1 : 0;
    if (steps === 0) return;
    Module._WebMouseWheel(steps);
    wake(false);
  }

  // A key for the program by its `key` and `code` names: false when it is no
  // key of the PC.
  function sendKey(key, code, modifiers) {
    if (!Module.calledRun) return false;
    allowSound();
    const text = Module._WebKeyText();
    const keyBytes = Module.stringToUTF8(key, text, 32);
    Module.stringToUTF8(code, text + keyBytes + 1, 31);
    if (!Module._WebKeyDown(modifiers)) return false;
    keyTime = performance.now();
    wake(false);
    return true;
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen();
  }

  function download(name, bytes, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: type || 'application/octet-stream'}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  function savePicture() {
    picture.toBlob(blob => download('VEKRAUM-' + new Date().toISOString().slice(0, 19).replace(/[:T]/g, '-') + '.png',
                                   blob, 'image/png'));
  }

  function screenText() { return Module.UTF8ToString(Module._WebScreenText()); }

  function copyText() {
    const text = screenText();
    if (text && navigator.clipboard) navigator.clipboard.writeText(text);
  }

  // Every file below the working directory: path from it, size, time.
  function listFiles(directory, prefix, found) {
    for (const name of fs().readdir(directory)) {
      if (name === '.' || name === '..') continue;
      const path = directory + '/' + name;
      const stat = fs().stat(path);
      if (fs().isDir(stat.mode)) listFiles(path, prefix + name + '/', found);
      else found.push({path, name: prefix + name, size: stat.size, time: +stat.mtime});
    }
    return found;
  }

  // A list entry that downloads `name` (its bytes from `bytes()`), its size beside it.
  function downloadItem(name, size, bytes) {
    const item = document.createElement('li');
    const link = document.createElement('a');
    link.href = '#';
    link.textContent = name;
    link.title = 'herunterladen';
    link.onclick = event => {
      event.preventDefault();
      download(name.replace(/\//g, '_'), bytes());
    };
    const sizeText = document.createElement('span');
    sizeText.className = 'hint';
    sizeText.textContent = size < 1024 ? size + ' B' : Math.ceil(size / 1024) + ' KB';
    item.append(link, sizeText);
    return item;
  }

  function showFiles(files) {
    const list = document.getElementById('files');
    list.replaceChildren(...files.map(file => downloadItem(file.name, file.size, () => fs().readFile(file.path))));
    if (!files.length) list.innerHTML = '<li class="hint">noch keine</li>';
  }

  function say(text) {
    const status = document.getElementById('status');
    status.textContent = text;
    status.hidden = !text;
  }

  // The side panel's word on where the files are: kept in the browser, or
  // not (no IndexedDB, or the browser refused the last store).
  let storage = 'kept';

  function showStorage(state) {
    if (state === storage) return;
    storage = state;
    document.getElementById('files-hint').textContent = state === 'memory'
        ? 'Nur in dieser Seite: der Browser speichert keine Dateien (privates Fenster?). ' +
          'Beim Schließen gehen sie verloren; bitte herunterladen.'
        : 'Gespeichert im Browser. Hierher ziehen oder hochladen.';
    say(state === 'refused'
        ? 'Der Browser nimmt keine Dateien mehr an (Speicher voll oder gesperrt): was jetzt gespeichert wird, ' +
          'bleibt nicht erhalten. Bitte wichtige Dateien herunterladen.'
        : state === 'memory' ? 'Die Dateien werden nicht im Browser gespeichert.' : '');
  }

  // Stores the working directory; true when the files are kept (or there is
  // nowhere to keep them: the page said so at the start).
  async function storeFiles() {
    const kept = await vekraumStore.store(fs(), kHome);
    if (vekraumStore.kept()) showStorage(kept ? 'kept' : 'refused');
    return kept;
  }

  // Calls use(address) with a copy of the bytes, ended by a zero, in the program's memory.
  function withBytesInMemory(bytes, use) {
    const buffer = Module._malloc(bytes.length + 1);
    try {
      Module.HEAPU8.set(bytes, buffer);
      Module.HEAPU8[buffer + bytes.length] = 0;
      return use(buffer);
    } finally {
      Module._free(buffer);
    }
  }

  // The pages of a print at LPT`port + 1`, laid out by the program.
  function printedPages(port, bytes) {
    return JSON.parse(withBytesInMemory(bytes, buffer =>
        Module.UTF8ToString(Module._WebPrintPages(port, buffer, bytes.length))));
  }

  // What was printed since the last wait: its pages in the print view with
  // the browser's print dialog, and in the list as a page to download (HTML)
  // and as the printer's byte stream.
  function takePrint(file, port) {
    let bytes;
    try {
      bytes = fs().readFile(file);
      fs().unlink(file);
    } catch (error) {
      return;
    }
    if (!bytes.length) return;
    const title = 'Ausdruck-' + String(stats.prints.length + 1).padStart(3, '0');
    const pages = printedPages(port, bytes);
    stats.prints.push(bytes);
    const list = document.getElementById('prints');
    if (stats.prints.length === 1) list.replaceChildren();
    const html = pages.length ? vekraumPrintView.htmlDocument(title, vekraumPrintView.pagesMarkup(pages)) : null;
    const item = downloadItem(title + '.prn', bytes.length, () => bytes);
    if (html) {
      const page = downloadItem(title + '.html', html.length, () => html);
      const again = document.createElement('button');
      again.type = 'button';
      again.textContent = 'Drucken';
      again.onclick = () => showPrint(title, pages, html);
      item.prepend(...page.childNodes);
      item.append(again);
      showPrint(title, pages, html);
    }
    list.append(item);
  }

  function showPrint(title, pages, html) {
    vekraumPrintView.open(title, vekraumPrintView.pagesMarkup(pages));
    document.getElementById('print-save').onclick = () => download(title + '.html', html, 'text/html');
  }

  // The text screen for screen readers, as the program waits for a key.
  let textShown = '';
  function showScreenText() {
    const text = Module.UTF8ToString(Module._WebScreenDump());
    if (text === textShown) return;
    textShown = text;
    document.querySelector('#screen-text pre').textContent = text;
  }

  async function keepFiles() {
    ++stats.keyWaits;
    showScreenText();
    kPrintFiles.forEach((file, port) => takePrint(file, port));
    const files = listFiles(kHome, '', []);
    const seen = JSON.stringify(files.map(file => [file.name, file.size, file.time]));
    if (seen === filesSeen) return;
    filesSeen = seen;
    showFiles(files);
    await storeFiles();
  }

  // The name a file brought into the page gets: one the program can open
  // (see upload_names.h), or '' when it is refused.
  function uploadName(name) {
    return withBytesInMemory(new TextEncoder().encode(name),
                             buffer => Module.UTF8ToString(Module._WebUploadName(buffer)));
  }

  // A dropped or chosen file goes into the working directory under a name
  // the program can open; the page says which names it changed or refused.
  // Files the browser does not store are taken out again.
  async function putFiles(fileList) {
    const added = [];
    const notes = [];
    for (const file of fileList) {
      const original = file.name.normalize('NFC');
      const name = uploadName(original);
      if (!name) {
        notes.push('„' + file.name + '“ nicht hochgeladen: kein Dateiname, den das Programm öffnen kann.');
        continue;
      }
      if (name !== original) {
        notes.push('„' + file.name + '“ heißt hier „' + name + '“: Zeichen, die das Programm in Dateinamen ' +
                   'nicht kennt, sind durch _ ersetzt.');
      }
      const path = kHome + '/' + name;
      let exists = true;
      try { fs().stat(path); } catch (error) { exists = false; }
      if (exists && !confirm(name + ' gibt es schon. Ersetzen?')) continue;
      const bytes = new Uint8Array(await file.arrayBuffer());
      const before = exists ? fs().readFile(path) : null;
      fs().writeFile(path, bytes);
      added.push({name, path, before});
    }
    const refused = added.length && !(await storeFiles());
    if (refused) {
      for (const {path, before} of added) {
        if (before) fs().writeFile(path, before);
        else fs().unlink(path);
      }
    }
    await keepFiles();
    if (refused) {
      notes.push('Kein Platz im Browser für ' + added.map(file => file.name).join(', ') +
                 ': nicht hochgeladen. Bitte Dateien löschen oder herunterladen.');
    }
    if (notes.length) say(notes.join(' '));
  }

  async function finish(exitCode) {
    await keepFiles();
    stats.finished = exitCode;
    document.getElementById('ended').hidden = false;
  }

  // The working directory comes back from IndexedDB before the program starts.
  async function restoreFiles() {
    const state = await vekraumStore.start(fs(), kHome);
    if (state === 'unread') {
      say('Die gespeicherten Dateien konnten nicht gelesen werden; was jetzt gespeichert wird, ' +
          'bleibt vielleicht nicht erhalten.');
    } else {
      showStorage(state);
    }
    filesSeen = '';
    showFiles(listFiles(kHome, '', []));
    Module.removeRunDependency('vekraum-files');
  }

  // Only one page at a time runs the program: a second one would store its
  // older view of the files over what the first one saved.
  function prepareFiles() {
    fs().mkdir(kHome);
    fs().chdir(kHome);
    Module.addRunDependency('vekraum-files');
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
    if (!navigator.locks) {
      restoreFiles();
      return;
    }
    navigator.locks.request('vekraum-files', {ifAvailable: true}, lock => {
      if (!lock) {
        say('Das Programm läuft schon in einem anderen Fenster dieses Browsers. Bitte dort weiterarbeiten ' +
            'oder das andere Fenster schließen und diese Seite neu laden.');
        return null;
      }
      restoreFiles();
      return new Promise(() => {});  // held while the page is open
    });
  }

  function connect() {
    addEventListener('keydown', onKeyDown);
    addEventListener('keydown', () => { canvas.style.cursor = 'none'; });
    for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel']) {
      canvas.addEventListener(type, onPointer);
    }
    canvas.addEventListener('wheel', onWheel, {passive: false});
    canvas.addEventListener('contextmenu', event => event.preventDefault());
    addEventListener('resize', layout);
    followPixelRatio();
    followStage();
    document.addEventListener('fullscreenchange', layout);
    document.getElementById('fullscreen').onclick = toggleFullscreen;
    document.getElementById('picture').onclick = savePicture;
    document.getElementById('copy').onclick = copyText;
    document.getElementById('restart').onclick = () => location.reload();
    document.getElementById('upload').onchange = event => putFiles(event.target.files);
    document.getElementById('upload-button').onclick = () => document.getElementById('upload').click();
    addEventListener('dragover', event => {
      event.preventDefault();
      document.body.classList.add('dropping');
    });
    addEventListener('dragleave', () => document.body.classList.remove('dropping'));
    addEventListener('drop', event => {
      event.preventDefault();
      document.body.classList.remove('dropping');
      putFiles(event.dataTransfer.files);
    });
    addEventListener('pointerdown', allowSound);
    // A button clicked with the mouse gives the keyboard back to the program;
    // one worked with the keyboard keeps the focus.
    addEventListener('click', event => {
      const button = event.target.closest && event.target.closest('button');
      if (button && event.detail > 0) button.blur();
    });
    // exit() ends the program by an exception that nothing needs to catch.
    addEventListener('unhandledrejection', event => {
      if (event.reason && event.reason.name === 'ExitStatus') event.preventDefault();
    });
    addEventListener('error', event => {
      if (event.error && event.error.name === 'ExitStatus') event.preventDefault();
    });
    layout();
  }

  connect();
  return {
    wait(timeoutMs, wantFrame, forKey) {
      return new Promise(resolve => {
        waking = resolve;
        stats.waitingForKey = forKey && !wantFrame;
        if (timeoutMs >= 0) timer = setTimeout(() => wake(false), timeoutMs);
        if (wantFrame && !frameRequested) {
          frameRequested = true;
          requestAnimationFrame(onAnimationFrame);
        }
      });
    },
    draw, tone, keepFiles, storeFiles, picture, finish, sendKey, modifiersOf, prepareFiles, putFiles, say, stats,
    screenDump: () => Module.UTF8ToString(Module._WebScreenDump()),
    screenText,
  };
})();

// Program parameters such as /EGA come from the address: index.html?/EGA
const vekraumParameters = decodeURIComponent(location.search.slice(1)).split('&')
    .filter(parameter => parameter && !parameter.startsWith('-'));

var Module = {
  arguments: ['--host=web', '--data-dir=/data', ...kPrintFiles.map((file, port) => '--lpt' + (port + 1) + '=' + file),
              ...vekraumParameters],
  preRun: [vekraumPage.prepareFiles],
  onAbort: () => vekraumPage.say('Das Programm konnte nicht geladen werden oder ist abgestürzt. ' +
                                 'Bitte die Seite neu laden.'),
  print: text => console.log(text),
  printErr: text => console.error(text),
};

// Opened as a file the browser does not let the page load its program: the
// page says how to serve it instead of starting.
if (location.protocol === 'file:') {
  document.getElementById('no-server').hidden = false;
  document.getElementById('screen').hidden = true;
} else {
  // The bundle is kept for use without a network (where the browser allows
  // service workers: on https and on localhost).
  if (navigator.serviceWorker) {
    navigator.serviceWorker.register('service-worker.js').catch(error => {
      console.error('vekraum: the page is not kept for use without a network', error);
    });
  }
  const program = document.createElement('script');
  program.src = 'vekraum.js';
  program.async = true;
  document.body.append(program);
}
