// The save folder lives in the browser's own storage (IndexedDB). It is read in before the game starts, and written
// back after each frame that saved and when the page is hidden or closed. One write copies every changed file in one
// transaction of the browser's database, between two frames, so what it keeps is always a whole frame.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  // One page at a time plays on the saved game, as one copy of the game at a time on the desktop: a second tab would
  // write over the first one's progress. The lock is held for as long as the page lives.
  if (navigator.locks) {
    addRunDependency("lock");
    navigator.locks.request("bannerhold-save", {ifAvailable: true}, (lock) => {
      if (!lock) {
        if (Module.onOpenElsewhere) Module.onOpenElsewhere();
        return null;
      }
      removeRunDependency("lock");
      return new Promise(() => {});
    });
  }
  FS.mkdir("/save");
  FS.mount(IDBFS, {}, "/save");
  addRunDependency("saves");
  FS.syncfs(true, (error) => {
    if (error) console.warn("The saved game could not be read: " + error);
    removeRunDependency("saves");
  });
});

(() => {
  let writing = false;
  let wanted = false;
  // The message of the last write that failed, or null; the game reads it to tell the player once.
  Module.saveFailure = null;
  Module.savesWritten = 0;

  // Writes the save folder now, or as soon as the write under way has ended.
  Module.keepSaves = () => {
    if (writing) {
      wanted = true;
      return;
    }
    writing = true;
    wanted = false;
    FS.syncfs(false, (error) => {
      writing = false;
      if (error) {
        // The game tells the player, once, and asks again each second until the browser takes it.
        Module.saveFailure = String(error && error.message || error);
      } else {
        Module.saveFailure = null;
        ++Module.savesWritten;
      }
      if (wanted) Module.keepSaves();
    });
  };
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") Module.keepSaves();
  });
  window.addEventListener("pagehide", () => Module.keepSaves());
})();
