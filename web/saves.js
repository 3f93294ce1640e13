// The save folder lives in the browser's own storage (IndexedDB). It is read in before the game starts, and written
// back after each picture whose frames changed it and when the page is hidden or closed. A write copies the changed
// files there and then, between two frames, and hands the copies to the browser's database in one transaction: what
// the browser keeps is always a whole frame, or the frame before if the write fails.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  // One page at a time plays on the saved game, as one copy of the game at a time on the desktop: a second tab would
  // write over the first one's progress. The lock is held for as long as the page lives.
  // Without the lock, the page writes nothing, even when it is hidden or closed.
  if (navigator.locks) {
    addRunDependency("lock");
    navigator.locks.request("bannerhold-save", {ifAvailable: true}, (lock) => {
      if (!lock) {
        if (Module.onOpenElsewhere) Module.onOpenElsewhere();
        return null;
      }
      Module.savesLocked = true;
      removeRunDependency("lock");
      return new Promise(() => {});
    });
  } else {
    // Browsers give the lock only to pages from https or from the machine itself.
    Module.savesLocked = true;
    Module.warnOfSaves("Over this connection the browser cannot keep a second tab off this game: " +
                       "play it in one tab only, or one tab's progress may overwrite the other's.");
  }
  FS.mkdir(Module.saveFolder);
  FS.mount(IDBFS, {}, Module.saveFolder);
  addRunDependency("saves");
  Module.openSaves((refusal) => {
    // A browser that gives the page no storage at all kept nothing of it before either, unless it did once: then the
    // saved game is there and cannot be read, as below.
    if (refusal && !Module.savesKeptBefore()) {
      console.warn("The browser gives this page no storage: " + refusal);
      Module.warnOfSaves("This browser keeps nothing of this page: the game can be played, but it is not saved.");
      removeRunDependency("saves");
      return;
    }
    // A game started on an empty folder would write over the saved one at its first commit, so it does not start.
    const unreadable = (why) => {
      console.warn("The saved game could not be read: " + why);
      if (Module.onSavesUnreadable) Module.onSavesUnreadable(why);
    };
    if (refusal) return unreadable(refusal);
    FS.syncfs(true, (error) => {
      if (error) return unreadable(String(error && error.message || error));
      Module.savesRead();
      removeRunDependency("saves");
    });
  });
});

(() => {
  const folder = "/save";
  // After a refused write, the next waits this long, changed or not.
  const retryMs = 1000;
  // What the browser's storage holds, as this page wrote it or read it: each path's time of change in milliseconds.
  // A file changed in the very millisecond of its copy may have changed again after it, so its time is kept as -1,
  // which no file has, and it is copied again.
  const held = new Map();
  // Nothing is written before the saved game has been read, lest an empty folder take its place.
  let read = false;
  let writing = false;
  let wanted = false;
  let refusedAt = -Infinity;
  Module.saveFolder = folder;
  Module.savesLocked = false;
  // The message of the last write that failed, or null; the game reads it to tell the player once.
  Module.saveFailure = null;
  Module.savesWritten = 0;
  // What the player must know of the saves from the start, or null; the game shows it for a while.
  Module.savesWarning = null;
  Module.warnOfSaves = (text) => {
    Module.savesWarning = Module.savesWarning ? `${Module.savesWarning}\n${text}` : text;
  };

  // Whether this browser has ever kept a saved game of the page, as it says where it keeps small things. Where it
  // keeps nothing at all, it has no saved game to protect.
  const keptMark = "bannerhold-saves-kept";
  let marked = false;
  Module.savesKeptBefore = () => {
    try {
      return localStorage.getItem(keptMark) !== null;
    } catch {
      return false;
    }
  };
  function markKept() {
    if (marked) return;
    try {
      localStorage.setItem(keptMark, "yes");
      marked = true;
    } catch {
      // Then a later start takes a browser that opens no database for one that never had one.
    }
  }

  // The page's connection to its database is opened once and kept, until the browser closes it (as it may when its
  // storage runs short) or another page asks for a new version of it; the next write then opens it again. What it
  // then finds may have been emptied meanwhile (the browser clears a site's storage under pressure, or when asked), so
  // the first write through a connection opened again copies the whole folder, in place of all that the database
  // holds: a copy of the changed files alone would leave a save of some files and not others.
  let whole = false;
  const forget = (database) => {
    if (Module.idbfs.connection(folder) !== database) return;
    Module.idbfs.forget(folder);
    whole = true;
  };
  // Whether the write under way is on a connection opened again after one was found dead.
  let reopened = false;
  function withDatabase(callback) {
    Module.idbfs.open(folder, (error, database) => {
      if (error) return callback(error);
      if (!database.forgottenWhenClosed) {
        database.forgottenWhenClosed = true;
        database.addEventListener("close", () => forget(database));
        database.addEventListener("versionchange", () => {
          database.close();
          forget(database);
        });
      }
      callback(null, database);
    });
  }
  /// Opens the database, and gives the browser's reason when it will not, or null.
  Module.openSaves = (then) => withDatabase((error) => then(error ? String(error && error.message || error) : null));

  // The compiler's minifier garbles destructuring in loops, so the maps are walked with forEach.

  /// Every folder and file under the save folder, with what `FS.stat` says of it.
  function scan() {
    const found = new Map();
    for (const check = [folder]; check.length > 0;) {
      const at = check.pop();
      for (const name of FS.readdir(at)) {
        if (name === "." || name === "..") continue;
        const path = `${at}/${name}`;
        const stat = FS.stat(path);
        found.set(path, stat);
        if (FS.isDir(stat.mode)) check.push(path);
      }
    }
    return found;
  }
  const remember = (path, stat, takenAt) => held.set(path, stat.mtime.getTime() < takenAt ? stat.mtime.getTime() : -1);

  Module.savesRead = () => {
    const takenAt = Date.now();
    scan().forEach((stat, path) => remember(path, stat, takenAt));
    read = true;
    if (held.size > 0) markKept();
  };

  /// Ends a write: the browser has kept all of it, or, with an error, none of it.
  function written(error, copied, gone, takenAt, rewrote) {
    writing = false;
    reopened = false;
    if (error) {
      // The game tells the player, once, and the write is asked again each second until the browser takes it.
      Module.saveFailure = String(error && error.message || error || "the browser dropped the write");
      refusedAt = performance.now();
    } else {
      if (rewrote) {
        held.clear();
        whole = false;
      }
      copied.forEach((stat, path) => remember(path, stat, takenAt));
      for (const path of gone) held.delete(path);
      Module.saveFailure = null;
      ++Module.savesWritten;
      markKept();
    }
    if (wanted) Module.keepSaves();
  }

  // Writes what changed in the save folder now, or as soon as the write under way has ended.
  Module.keepSaves = () => {
    if (writing) {
      wanted = true;
      return;
    }
    wanted = false;
    if (!read || !Module.savesLocked) return;
    if (Module.saveFailure !== null && performance.now() - refusedAt < retryMs) return;

    const takenAt = Date.now();
    const files = scan();
    const copied = new Map();
    const rewrite = whole;
    files.forEach((stat, path) => (rewrite || held.get(path) !== stat.mtime.getTime()) && copied.set(path, stat));
    const gone = rewrite ? [] : Array.from(held.keys()).filter((path) => !files.has(path));
    if (!rewrite && copied.size === 0 && gone.length === 0) return;
    // The copies are made here, between two frames; the frames that run while the database works change only the
    // files in memory.
    const entries = new Map();
    copied.forEach((stat, path) => entries.set(path, FS.isDir(stat.mode) ? {timestamp: stat.mtime, mode: stat.mode} :
      {timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path)}));

    writing = true;
    withDatabase((error, database) => {
      if (error) return written(error);
      let transaction;
      try {
        transaction = database.transaction([Module.idbfs.store()], "readwrite");
      } catch (refused) {
        // A connection closed without the browser saying so gives no more transactions, however often it is asked:
        // it is forgotten, and opened again, once, with the write taken again whole. If the new one is dead too, the
        // write is refused, and the next opens yet another.
        if (refused.name !== "InvalidStateError") return written(refused);
        forget(database);
        if (reopened) return written(refused);
        reopened = true;
        writing = false;
        return Module.keepSaves();
      }
      let failure = null;
      const refuse = (why) => {
        failure = failure || why;
        try {
          transaction.abort();
        } catch {
          // already ending
        }
      };
      // A full store may refuse one request, or the whole transaction only when it commits: either way none of it
      // is kept, and the write is told as refused.
      transaction.onerror = (event) => {
        event.preventDefault();
        refuse(event.target.error);
      };
      transaction.onabort = () => written(failure || transaction.error || new Error("the write was dropped"));
      transaction.oncomplete = () => written(null, copied, gone, takenAt, rewrite);
      try {
        const store = transaction.objectStore(Module.idbfs.store());
        if (rewrite) store.clear();
        entries.forEach((entry, path) => store.put(entry, path));
        for (const path of gone) store.delete(path);
      } catch (refused) {
        refuse(refused);
      }
    });
  };
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") Module.keepSaves();
  });
  window.addEventListener("pagehide", () => Module.keepSaves());
})();
