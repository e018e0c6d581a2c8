'use strict';
// The working directory's files kept in IndexedDB, in the layout of
// emscripten's IDBFS (a database named after the directory, the store
// FILE_DATA, one entry per path with timestamp, mode and contents), so that
// files stored by earlier pages come back. Unlike IDBFS every store ends with
// an answer: a transaction the browser refuses (storage full, site data
// cleared) or one that does not answer in time counts as failed, and nothing
// of it is kept. Without IndexedDB the files live in memory only.
const vekraumStore = (() => {
  const kVersion = 21;
  const kStoreName = 'FILE_DATA';
  const kPatienceMs = 10000;
  const kTemporaryPrefix = '.~';  // a save writes its file under this prefix first
  let database = null;
  // What the database holds: path -> the signature of the entry last stored.
  const stored = new Map();
  let queue = Promise.resolve(true);

  const signature = entry => entry.timestamp.getTime() + ' ' + entry.mode + ' ' +
                             (entry.contents ? entry.contents.length : -1);

  // Resolves with `promise`, or with false (calling onLate) when it takes too long.
  function withPatience(promise, onLate) {
    let timer;
    const late = new Promise(resolve => {
      timer = setTimeout(() => {
        if (onLate) onLate();
        resolve(false);
      }, kPatienceMs);
    });
    return Promise.race([promise, late]).finally(() => clearTimeout(timer));
  }

  // Opens the database of `directory`: null when the browser has none to give
  // (no IndexedDB, a private mode that refuses it, an error, no answer).
  async function open(directory) {
    let request;
    try {
      request = indexedDB.open(directory, kVersion);
    } catch (error) {
      return null;
    }
    const opened = new Promise(resolve => {
      request.onupgradeneeded = () => {
        const db = request.result;
        const files = db.objectStoreNames.contains(kStoreName) ? request.transaction.objectStore(kStoreName)
                                                               : db.createObjectStore(kStoreName);
        if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', {unique: false});
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = event => {
        event.preventDefault();
        resolve(null);
      };
      request.onblocked = () => resolve(null);
    });
    const db = await withPatience(opened);
    if (!db) return null;
    // Site data cleared or the database upgraded elsewhere: stores fail from now on.
    db.onversionchange = () => db.close();
    return db;
  }

  // Every entry below `directory` as IDBFS keeps it.
  function localEntries(fs, directory, entries = new Map()) {
    for (const name of fs.readdir(directory)) {
      if (name === '.' || name === '..') continue;
      const path = directory + '/' + name;
      const stat = fs.stat(path);
      if (fs.isDir(stat.mode)) {
        entries.set(path, {timestamp: stat.mtime, mode: stat.mode});
        localEntries(fs, path, entries);
      } else if (fs.isFile(stat.mode)) {
        entries.set(path, {timestamp: stat.mtime, mode: stat.mode, contents: fs.readFile(path)});
      }
    }
    return entries;
  }

  // The stored files into `directory`; false when they could not be read.
  function load(fs, directory) {
    const read = new Promise(resolve => {
      let cursorRequest;
      try {
        cursorRequest = database.transaction([kStoreName], 'readonly').objectStore(kStoreName).openCursor();
      } catch (error) {
        resolve(false);
        return;
      }
      const entries = [];
      cursorRequest.onsuccess = () => {
        const cursor = cursorRequest.result;
        if (!cursor) {
          resolve(entries);
          return;
        }
        entries.push([cursor.primaryKey, cursor.value]);
        cursor.continue();
      };
      cursorRequest.onerror = event => {
        event.preventDefault();
        resolve(false);
      };
    });
    return withPatience(read).then(entries => {
      if (!entries) return false;
      entries.sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0));  // directories before their files
      for (const [path, entry] of entries) {
        if (!path.startsWith(directory + '/')) continue;
        // The temporary file of a save that the page's closing cut off: the
        // next store removes it.
        if (path.slice(path.lastIndexOf('/') + 1).startsWith(kTemporaryPrefix)) {
          stored.set(path, 'left by a save');
          continue;
        }
        try {
          if (fs.isDir(entry.mode)) fs.mkdirTree(path, entry.mode);
          else fs.writeFile(path, entry.contents);
          fs.chmod(path, entry.mode);
          fs.utime(path, entry.timestamp, entry.timestamp);
          stored.set(path, signature(entry));
        } catch (error) {
          console.error('vekraum: a stored file could not be restored', path, error);
        }
      }
      return true;
    });
  }

  // One transaction that makes the database hold what `directory` holds.
  function storeNow(fs, directory) {
    if (!database) return Promise.resolve(true);
    const local = localEntries(fs, directory);
    const puts = [...local].filter(([path, entry]) => stored.get(path) !== signature(entry));
    const removals = [...stored.keys()].filter(path => !local.has(path));
    if (!puts.length && !removals.length) return Promise.resolve(true);
    let transaction;
    try {
      transaction = database.transaction([kStoreName], 'readwrite');
    } catch (error) {
      return Promise.resolve(false);  // the database was closed
    }
    const finished = new Promise(resolve => {
      transaction.oncomplete = () => resolve(true);
      transaction.onabort = () => resolve(false);
    });
    try {
      const files = transaction.objectStore(kStoreName);
      for (const [path, entry] of puts) files.put(entry, path);
      for (const path of removals) files.delete(path);
    } catch (error) {
      transaction.abort();
    }
    return withPatience(finished, () => {
      try { transaction.abort(); } catch (error) { /* already ended */ }
    }).then(ok => {
      if (!ok) return false;
      for (const [path, entry] of puts) stored.set(path, signature(entry));
      for (const path of removals) stored.delete(path);
      return true;
    });
  }

  return {
    // Opens the database and restores its files: 'kept', 'unread' (opened but
    // not read) or 'memory' (no database: the files are not kept).
    async start(fs, directory) {
      database = await open(directory);
      if (!database) return 'memory';
      return (await load(fs, directory)) ? 'kept' : 'unread';
    },
    // Stores the changes; true when they are kept (or there is nothing to keep them in).
    store(fs, directory) {
      const job = queue.then(() => storeNow(fs, directory)).catch(error => {
        console.error('vekraum: the files could not be stored', error);
        return false;
      });
      queue = job;
      return job;
    },
    kept: () => database !== null,
  };
})();
