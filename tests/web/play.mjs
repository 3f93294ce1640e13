// Plays the web version in a headless browser at a phone's size, by touch: from the start to the first purchase, the
// same steering as the real window's test, and then what the page must do around the game, a named scenario each:
// saving, hiding, sound, reloading, going offline, a second tab, a save that cannot be read. A scenario waits on what
// it needs (the game's clock, a write of the page, a line of its own) and fails naming the wait that ran out; one
// that needs another which failed is left out, and says so. It fails on any error of the page or its log, naming
// the scenario that saw it, and ends with its own "N passed, N failed" line.
//
// usage: node play.mjs SITE ROUTE [--size WxH] [--scale N] [--shots DIR] [--only NAME,...]
//                                 [--figures FRAMES | --battle "SAVE PAD_X PAD_Y WALK_FRAMES PUSH" | --list]
//   ROUTE    "BUTTON_X BUTTON_Y PILE_X PILE_Y PAD_X PAD_Y BUILDING", as scripts/common.sh's first_purchase_route gives
//            it for the same size
//   --shots  saves pictures of the menu, the purchase and the page after the reload in that folder
//   --only   runs those scenarios alone, and those that they need
//   --list   prints the scenarios of the checks, in their order, with what each needs, and runs none
//   --figures  instead of the checks, taps PLAY and lets the stage stand: after 60 frames, measures the game's update
//              over that many and prints the mean and slowest, as "figures: FRAMES MEAN_MS SLOWEST_MS"
//   --battle  instead of the checks, takes the pictures alone, into --shots: the menu and the first purchase, and then
//             a battle, played from a saved game, where SAVE is a save.db that stands at the start of a stage with an
//             army; the hero walks up the screen for that many frames, with the stick pushed PUSH pixels, to the
//             attack pad, which is tapped where it shows (from the bottom left), and then follows his army.
//             scripts/web-screenshots prepares it.

import fs from "node:fs";
import {Run, launchBrowser, serve, sleep, waitFor, within} from "./harness.mjs";

const usage = "usage: node play.mjs SITE ROUTE [--size WxH] [--scale N] [--shots DIR] [--only NAME,...] " +
              "[--figures FRAMES | --battle \"SAVE PAD_X PAD_Y WALK_FRAMES PUSH\" | --list]";
const [siteFolder, route, ...rest] = process.argv.slice(2);
if (!siteFolder || !route) throw new Error(usage);
const option = (name, fallback) => {
  const at = rest.indexOf(name);
  return at >= 0 ? rest[at + 1] : fallback;
};
const [width, height] = option("--size", "390x844").split("x").map(Number);
const scale = Number(option("--scale", "2"));
const shots = option("--shots", null);
const only = option("--only", null);
const figureFrames = Number(option("--figures", "0"));
const battle = option("--battle", null);
const [buttonX, buttonY, pileX, pileY, padX, padY] = route.split(" ").map(Number);
const building = route.split(" ")[6];

/// The game, as far as the checks have brought it: the tab that plays it, and what it had saved.
const game = {tab: null, silver: 0, written: 0};

const hasSilver = async (tab) => (await tab.saved("playerData", "Core.UserData.UserDataSilver")) > 0;
const hasBought = async (tab) => (await tab.saved(building, "BuildPurchased")) === 1;
const isPaying = async (tab) => (await tab.saved(building, "CurrentCurrency")) > 0 || (await hasBought(tab));

/// Pushes the stick that way for about a metre, and lets go, as the hero pays only while he stands.
async function stride(tab, right, up) {
  await tab.finger("touchStart", width / 2, height / 2);
  await sleep(300);
  await tab.finger("touchMove", width / 2 + right, height / 2 - up);
  await sleep(600);
  await tab.finger("touchEnd");
  await sleep(600);
}

/// Taps PLAY, which the route gives from the bottom left.
const tapPlay = (tab) => tab.tap(buttonX, height - buttonY);

/// Pushes the stick up the screen for that many of the game's frames, however fast the browser runs them.
async function walkUp(tab, frames, push) {
  await tab.finger("touchStart", width / 2, height / 2);
  await sleep(100);
  await tab.finger("touchMove", width / 2, height / 2 - push);
  await tab.waitGame(frames / 60);
  await tab.finger("touchEnd");
}

/// The game opened in a fresh profile, its menu shown; the menu's picture is taken.
async function startGame(run) {
  game.tab = await run.start();
  run.check("the page loads and the game starts", true);
  await game.tab.shot("menu");
}

/// The finger steers blind, so a stall of the browser can make it miss: a miss is played again from the start in a
/// fresh profile, up to three times. An error on the page is never forgiven.
async function playToPurchase(run) {
  const goal = "by touch, PLAY starts the stage and the hero gathers silver and buys the building";
  let reached = "nothing";
  for (let attempt = 1; attempt <= 3; ++attempt) {
    if (attempt > 1) game.tab = await run.start();
    const tab = game.tab;
    reached = "nothing";
    const play = async () => {
      await tapPlay(tab);
      await sleep(300);
      await stride(tab, pileX, pileY);
    };
    if (await within(90, play, () => hasSilver(tab))) reached = "the silver";
    if (reached !== "nothing" && (await within(90, () => stride(tab, padX, padY), () => isPaying(tab)))) {
      reached = "the building";
    }
    if (reached === "the building" && (await within(60, null, () => hasBought(tab)))) {
      run.check(`${goal} (attempt ${attempt})`, true);
      game.written = await tab.evaluate(() => Module.savesWritten);
      // The purchase settles before its silver is taken as what a reload must find.
      await tab.waitGame(1.5);
      game.silver = await tab.saved("playerData", "Core.UserData.UserDataSilver");
      await tab.shot("purchase");
      return;
    }
    console.log(`attempt ${attempt} reached ${reached} and no further`);
  }
  run.check(goal, false, `the last attempt reached ${reached}`);
}

/// A file of its own stands for the game's in the scenarios on the browser's storage.
const probe = "/save/bannerhold/probe";

// The checks, in their order: each scenario names those whose state it goes on from.
const checks = [
  {name: "start", run: startGame},
  {name: "purchase", needs: ["start"], run: playToPurchase},

  {name: "changes copied", needs: ["purchase"], run: async (run) => {
    // Every change reaches the browser's storage within a few pictures, even a second change in the same second,
    // and a file that goes from the folder goes from there too.
    const tab = game.tab;
    let copiedEach = true;
    for (let round = 1; round <= 3 && copiedEach; ++round) {
      // The second change follows the end of the write that took the first, at once.
      copiedEach = await tab.evaluate(([file, text]) => {
        const before = Module.savesWritten;
        Module.FS.writeFile(file, text);
        const end = Date.now() + 3000;
        return new Promise((resolve) => {
          const wait = () => {
            if (Module.savesWritten > before) Module.FS.writeFile(file, `${text}, again`);
            if (Module.savesWritten > before || Date.now() > end) return resolve(Module.savesWritten > before);
            setTimeout(wait, 1);
          };
          wait();
        });
      }, [probe, `round ${round}`]);
      copiedEach = copiedEach && (await within(1, null, () => tab.storedIs(probe, `round ${round}, again`)));
    }
    await tab.evaluate((file) => Module.FS.unlink(file), probe);
    const removed = await within(1, null, () => tab.storedIs(probe, null));
    const whole = await within(10, null, async () => (await tab.storedDiffers()).length === 0);
    run.check("each change of the save folder is in the browser's storage within a second, and a removal too",
              copiedEach && removed && whole,
              `changes: ${copiedEach}, removal: ${removed}, differing: ${(await tab.storedDiffers()).join(" ")}`);
  }},

  {name: "refused write", needs: ["purchase"], run: async (run) => {
    // A write that the browser refuses is told once and tried again until the browser takes it. A full store may
    // refuse the whole transaction as it commits, with each request done: here, the first request's success ends it.
    const tab = game.tab;
    const toldBefore = run.refusalsTold;
    await tab.evaluate((file) => {
      const put = IDBObjectStore.prototype.put;
      Module.restoreWrites = () => { IDBObjectStore.prototype.put = put; };
      IDBObjectStore.prototype.put = function (...values) {
        const request = put.apply(this, values);
        request.addEventListener("success", () => this.transaction.abort());
        return request;
      };
      Module.FS.writeFile(file, "refused");
    }, probe);
    const told = await within(10, null, async () => run.refusalsTold > toldBefore);
    // The page asks again each second: two seconds of the game's time see it refused again, and told no more.
    await tab.waitGame(2);
    const afterRefusal = await tab.evaluate(() => { Module.restoreWrites(); return Module.savesWritten; });
    const retried = await within(10, null, () => tab.evaluate((before) => Module.savesWritten > before, afterRefusal));
    await tab.evaluate((file) => Module.FS.unlink(file), probe);
    const times = run.refusalsTold - toldBefore;
    run.check("a refused write is told once, and made when the browser takes it again",
              told && times === 1 && retried, `told ${times} times, written again: ${retried}`);
  }},

  {name: "hidden page", needs: ["purchase"], run: async (run) => {
    // Hidden, the page gets no pictures, as a browser does for a tab in the background, and the game pauses as a
    // minimised window does: its time stands, its sound stops, and the save is copied. Shown, it goes on.
    const tab = game.tab;
    const sounds = () => tab.evaluate(() => {
      const states = Object.values(AL.currentCtx.sources).map((source) => source.state);
      return {playing: states.filter((state) => state === 0x1012).length,
              paused: states.filter((state) => state === 0x1013).length};
    });
    const soundsBefore = await sounds();
    await tab.evaluate((file) => Module.FS.writeFile(file, "hidden"), probe);
    await tab.setHidden(true);
    const hiddenAt = await tab.gameSeconds();
    const copiedHidden = await within(3, null, () => tab.storedIs(probe, "hidden"));
    // What is looked for is that nothing happens: the clock stands through two seconds of the browser's own.
    await sleep(2000);
    const hiddenLater = await tab.gameSeconds();
    const soundsHidden = await sounds();
    await tab.setHidden(false);
    const goesOn = await within(10, null, async () => (await tab.gameSeconds()) > hiddenLater + 1);
    const shownLater = await tab.gameSeconds();
    const soundsShown = await sounds();
    await tab.evaluate((file) => Module.FS.unlink(file), probe);
    run.check("a hidden page's game stands, silent, with its save copied, and goes on when shown",
              soundsBefore.playing > 0 && hiddenLater === hiddenAt && copiedHidden && soundsHidden.playing === 0 &&
                goesOn && soundsShown.playing > 0,
              JSON.stringify({soundsBefore, hiddenAt, hiddenLater, copiedHidden, soundsHidden, shownLater,
                              soundsShown}));
  }},

  {name: "sound back", needs: ["purchase"], run: async (run) => {
    // The browser may take the sound away, as a phone does for a call; the next touch brings it back.
    const tab = game.tab;
    const soundState = () => tab.evaluate(() => AL.currentCtx.audioCtx.state);
    await tab.evaluate(() => AL.currentCtx.audioCtx.suspend());
    const taken = await soundState();
    await tab.finger("touchStart", width / 2, height / 2);
    await sleep(100);
    await tab.finger("touchEnd");
    const back = await within(3, null, async () => (await soundState()) === "running");
    run.check("sound taken away by the browser comes back with the next touch", taken === "suspended" && back,
              `${taken}, then ${await soundState()}`);
  }},

  {name: "reload", needs: ["purchase"], run: async (run) => {
    // What the browser keeps must be there after a reload: the page writes it after the frame that saved it.
    const tab = game.tab;
    await within(10, null, () => tab.evaluate((before) => Module.savesWritten > before, game.written));
    await tab.page.reload();
    run.check("the reloaded page starts the game again", await within(120, null, () => tab.gameRuns()));
    const silverNow = await tab.saved("playerData", "Core.UserData.UserDataSilver");
    run.check("the silver and the bought building are kept", silverNow === game.silver && (await hasBought(tab)),
              `silver ${game.silver} before and ${silverNow} after, bought ${await tab.saved(building, "BuildPurchased")}`);
    await tab.waitGame(3);
    await tab.shot("reloaded");
  }},

  {name: "offline", needs: ["purchase"], run: async (run) => {
    // Once loaded, the page keeps a copy of its files and starts again without a network.
    const tab = game.tab;
    const copied = await tab.evaluate(() => Promise.race([
      navigator.serviceWorker.ready.then(() => true), new Promise((resolve) => setTimeout(() => resolve(false), 30000)),
    ]));
    await run.context.setOffline(true);
    await tab.page.reload().catch(() => null);
    run.check("without a network, the page starts the game again from its copy",
              copied && (await within(120, null, () => tab.gameRuns())), copied ? "" : "no copy was made");
    await run.context.setOffline(false);
  }},

  {name: "served fresh", needs: ["offline"], run: async (run) => {
    // On the network, the page's files are asked of the server each time, not of a copy the browser kept, so that a
    // new version of the game is what a reload brings.
    const servedTwice = await game.tab.evaluate(async () => {
      const first = await (await fetch("served")).text();
      const second = await (await fetch("served")).text();
      return [!!navigator.serviceWorker.controller, first, second];
    });
    run.check("with its copy kept, the page still takes its files from the server", servedTwice[0] &&
              servedTwice[1] !== servedTwice[2], `controlled: ${servedTwice[0]}, answers ${servedTwice.slice(1)}`);
  }},

  {name: "second tab", needs: ["purchase"], run: async (run) => {
    // A second tab would write over the first one's progress, so it waits and says why.
    const tab = game.tab;
    const second = await run.openTab();
    game.second = second;
    const waits = async () => /already open/.test(await second.message());
    await within(30, null, async () => (await waits()) || (await second.gameRuns()));
    const refused = {started: await second.gameRuns(), message: await second.message()};
    run.check("a second tab does not start on the same save", !refused.started && (await waits()),
              JSON.stringify(refused));
    // Nor does it write its own copy over the first tab's progress, when it is hidden or closed.
    await tab.evaluate((file) => Module.FS.writeFile(file, "after the second tab opened"), probe);
    const firstKept = await within(3, null, async () => (await tab.storedDiffers()).length === 0);
    // What is looked for is that nothing happens: a second each, hidden and shown, in which it could write.
    await second.setHidden(true);
    await sleep(1000);
    await second.setHidden(false);
    await sleep(1000);
    const overwritten = await tab.storedDiffers();
    await tab.evaluate((file) => Module.FS.unlink(file), probe);
    run.check("a second tab leaves the first one's save alone", firstKept && overwritten.length === 0,
              `kept by the first: ${firstKept}, differing after the second was hidden: ${overwritten.join(" ")}`);
  }},

  {name: "first tab closed", needs: ["second tab"], run: async (run) => {
    // Closed in the middle of the stage, the first tab leaves the game to the second, with the progress kept.
    const second = game.second;
    await game.tab.page.close();
    game.tab = null;
    await second.page.reload();
    run.check("once the first tab is closed mid-stage, the second starts with the building bought",
              (await within(120, null, () => second.gameRuns())) && (await hasBought(second)));
    await second.page.close();
  }},

  {name: "unreadable save", run: async (run) => {
    // A saved game that the browser cannot read is not replaced by a new one: the page says so and does not start.
    await run.openProfile(() => {
      IDBFactory.prototype.open = () => {
        throw new DOMException("The storage is not available.", "UnknownError");
      };
    });
    const tab = await run.openTab();
    const toldUnreadable = await within(120, null, async () => /could not be read/.test(await tab.message()));
    const startedAnyway = await tab.gameRuns();
    run.check("an unreadable save stops the start, and says why", toldUnreadable && !startedAnyway,
              `told: ${toldUnreadable}, started: ${startedAnyway}`);
  }},
];

const figures = [
  {name: "start", run: startGame},
  {name: "figures", needs: ["start"], run: async (run) => {
    /// The mean and slowest update over the next that many frames, as the page measures them.
    const tab = game.tab;
    const measure = async (frames) => {
      await tab.evaluate((count) => { Module.figures = null; Module.figureFrames = count; }, frames);
      const done = await within(600, null, () => tab.evaluate(() => Module.figures !== null));
      return done ? tab.evaluate(() => Module.figures) : null;
    };
    await tapPlay(tab);
    await measure(60);
    const measured = await measure(figureFrames);
    if (run.check("the page measures the game's update", measured !== null)) {
      console.log(`figures: ${measured.frames} ${measured.meanMs.toFixed(4)} ${measured.slowestMs.toFixed(4)}`);
    }
  }},
];

const battlePictures = [
  {name: "start", run: startGame},
  {name: "purchase", needs: ["start"], run: playToPurchase},
  {name: "battle", needs: ["start"], run: async (run) => {
    const [save, battlePadX, battlePadY, walk, push] = battle.split(" ");
    // The saved game goes into the browser's storage from another page of the site, as the game's page would have
    // left it, before the game's page opens on it.
    await run.openProfile();
    const tab = await run.openTab(run.site.address + "served");
    await tab.evaluate((bytes) => new Promise((resolve, reject) => {
      const opening = indexedDB.open("/save", 21);
      opening.onupgradeneeded = () => opening.result.createObjectStore("FILE_DATA").createIndex("timestamp", "timestamp");
      opening.onerror = () => reject(opening.error);
      opening.onsuccess = () => {
        const writing = opening.result.transaction("FILE_DATA", "readwrite");
        const store = writing.objectStore("FILE_DATA");
        store.put({timestamp: new Date(), mode: 0o40755}, "/save/bannerhold");
        store.put({timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(bytes)}, "/save/bannerhold/save.db");
        writing.oncomplete = resolve;
        writing.onabort = () => reject(writing.error);
      };
    }), [...fs.readFileSync(save)]);
    await tab.page.goto(run.site.address);
    run.check("the game starts on the prepared save", await within(120, null, () => tab.gameRuns()));
    await tab.menuShown();
    await tapPlay(tab);
    await tab.waitGame(1);
    await walkUp(tab, Number(walk), Number(push));
    await tab.waitGame(230 / 60);
    await tab.tap(Number(battlePadX), height - Number(battlePadY));
    await tab.waitGame(1);
    await walkUp(tab, 220, Number(push));
    await tab.waitGame(2.5);
    await tab.shot("battle");
  }},
];

/// The scenarios named, with those they need, in their order.
function chosen(scenarios, names) {
  if (!names) return scenarios;
  const wanted = new Set(names.split(","));
  for (const name of wanted) {
    if (!scenarios.some((scenario) => scenario.name === name)) throw new Error(`No scenario "${name}". ${usage}`);
  }
  for (const scenario of [...scenarios].reverse()) {
    if (wanted.has(scenario.name)) for (const need of scenario.needs || []) wanted.add(need);
  }
  return scenarios.filter((scenario) => wanted.has(scenario.name));
}

const scenarios = chosen(battle ? battlePictures : figureFrames > 0 ? figures : checks, only);
if (rest.includes("--list")) {
  for (const {name, needs = []} of scenarios) console.log(needs.length ? `${name} (needs ${needs.join(", ")})` : name);
  process.exit(0);
}

const run = new Run({site: await serve(siteFolder), browser: await launchBrowser(), width, height, scale, shots});
try {
  await run.runAll(scenarios);
} finally {
  await run.close();
}
console.log(`${run.passed} passed, ${run.failed} failed`);
process.exit(run.failed === 0 ? 0 : 1);
