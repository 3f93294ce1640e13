// Plays the web version in a headless browser at a phone's size, by touch: from the start to the first purchase, the
// same steering as the real window's test, and then what the page must do around the game, a named scenario each:
// saving, hiding, sound, reloading, going offline, a second tab, a save that cannot be read. A scenario waits on what
// it needs (the game's clock, a write of the page, a line of its own) and fails naming the wait that ran out; one
// that needs another which failed is left out, and says so. It fails on any error of the page or its log, naming
// the scenario that saw it, and ends with its own "N passed, N failed" line.
//
// usage: node play.mjs SITE ROUTE [--browser chromium|firefox] [--size WxH] [--scale N] [--shots DIR]
//                                 [--only NAME,...] [--figures FRAMES [--profile FILE] | --pictures SECONDS
//                                  | --battle "SAVE PAD_X PAD_Y WALK_FRAMES PUSH" | --list]
//   ROUTE    "BUTTON_X BUTTON_Y PILE_X PILE_Y PAD_X PAD_Y BUILDING", as scripts/common.sh's first_purchase_route gives
//            it for the same size
//   --browser  plays in Chromium (by default) or in Firefox, which plays the checks named in `inFirefox` unless
//            --only names others; Firefox runs on a virtual display of its own, as it draws WebGL only on one
//   --shots  saves pictures of the menu, the purchase, the notice that saving fails, the page after the reload and
//            the game played unsaved in that folder
//   --only   runs those scenarios alone, and those that they need
//   --list   prints the scenarios of the checks, in their order, with what each needs, and runs none
//   --figures  instead of the checks, taps PLAY and lets the stage stand: after 60 frames, measures the game's update
//              over that many, first as the pictures come and then all in a row within one picture, as the desktop's
//              playtest runs them, and prints the mean and slowest of each, and the pictures that the frames came
//              after, as "figures in a row: FRAMES MEAN_MS SLOWEST_MS PICTURES" and "figures between pictures: FRAMES
//              MEAN_MS SLOWEST_MS PICTURES"
//   --profile FILE  with --figures, samples the page with the browser's profiler over the stretch between pictures,
//              writes the profile to FILE (for the browser's developer tools) and prints the functions that take the
//              update's time
//   --pictures  instead of the checks, opens the game at device scales 1, 2 and 3, taps PLAY in each and lets the
//              stage stand; then, in three rounds, shows each in turn for that many seconds with the world held at
//              full resolution and as many with its scale adapting, and prints the pictures a second and the game's
//              clock against real time of each; with --shots, it keeps a picture at scale 3, adapted
//   --battle  instead of the checks, takes the pictures alone, into --shots: the menu and the first purchase, and then
//             a battle, played from a saved game, where SAVE is a save.db that stands at the start of a stage with an
//             army; the hero walks up the screen for that many frames, with the stick pushed PUSH pixels, to the
//             attack pad, which is tapped where it shows (from the bottom left), and then follows his army.
//             scripts/web-screenshots prepares it.

import {execFileSync} from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {KeptProfile, Run, idbfs, launchBrowser, readPng, serve, sleep, waitFor, within} from "./harness.mjs";

const repository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

const usage = "usage: node play.mjs SITE ROUTE [--browser chromium|firefox] [--size WxH] [--scale N] [--shots DIR] " +
              "[--only NAME,...] " +
              "[--figures FRAMES [--profile FILE] | --pictures SECONDS | " +
              "--battle \"SAVE PAD_X PAD_Y WALK_FRAMES PUSH\" | --list]";
const [siteFolder, route, ...rest] = process.argv.slice(2);
if (!siteFolder || !route) throw new Error(usage);
const option = (name, fallback) => {
  const at = rest.indexOf(name);
  return at >= 0 ? rest[at + 1] : fallback;
};
const [width, height] = option("--size", "390x844").split("x").map(Number);
const scale = Number(option("--scale", "2"));
const shots = option("--shots", null);
const browserName = option("--browser", "chromium");
const only = option("--only", null);
const figureFrames = Number(option("--figures", "0"));
const pictureSeconds = Number(option("--pictures", "0"));
const battle = option("--battle", null);
const profileFile = option("--profile", null);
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

/// The page as it would look with the world's picture its sky alone, the island missing: the sky's colour, where the
/// interface leaves the world to be seen.
async function skyAlone(tab) {
  await tab.evaluate(() => {
    document.getElementById("world").style.visibility = "hidden";
    document.body.style.background = "rgb(158, 219, 250)";
  });
  const picture = await tab.page.screenshot();
  await tab.evaluate(() => {
    document.getElementById("world").style.visibility = "";
    document.body.style.background = "";
  });
  return picture;
}

/// The game opened in a fresh profile, its menu shown; the menu's picture is taken.
async function startGame(run) {
  game.tab = await run.start();
  run.check("the page loads and the game starts", true);
  run.check("the island shows beneath the menu", await game.tab.showsWorld());
  run.check("the sky alone is not taken for the island", !(await game.tab.showsWorld(await skyAlone(game.tab))));
  await game.tab.shot("menu");
}

/// The finger steers blind, so a stall of the browser can make it miss: a miss is played again from the start in a
/// fresh profile, up to three times. An error on the page is never forgiven.
/// From the menu, by touch, PLAY and the first purchase, as far as the finger gets: answers "the purchase" where the
/// building was bought, else how far it got.
async function purchase(tab) {
  const play = async () => {
    await tapPlay(tab);
    await sleep(300);
    await stride(tab, pileX, pileY);
  };
  if (!(await within(90, play, () => hasSilver(tab)))) return "nothing";
  if (!(await within(90, () => stride(tab, padX, padY), () => isPaying(tab)))) return "the silver";
  return (await within(60, null, () => hasBought(tab))) ? "the purchase" : "the building";
}

async function playToPurchase(run) {
  const goal = "by touch, PLAY starts the stage and the hero gathers silver and buys the building";
  let reached = "nothing";
  for (let attempt = 1; attempt <= 3; ++attempt) {
    if (attempt > 1) game.tab = await run.start();
    const tab = game.tab;
    reached = await purchase(tab);
    if (reached === "the purchase") {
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

/// Plays on a profile of its own, in a browser of its own, that outlives the browser, long enough for the page to fold
/// its log into the file, and begin it anew, several times: `play` plays on the profile from its start, and gives the
/// tab once it has played, or nothing where it missed, to be tried again on a new profile (the finger steers blind),
/// up to three times. Then `end` ends the browser: it holds the page's pictures, waits for the browser's storage to hold
/// what memory holds, and closes or kills the browser. The browser is launched again on the profile, and the game must
/// start on every value that the page held, as a start reads them, with no word of the save and nothing kept aside,
/// and play on; `after` checks the game that it plays then.
async function restarted(run, {play, end, after = async () => undefined, movesOn = []}) {
  let profile = null;
  try {
    let tab = null;
    for (let attempt = 1; attempt <= 3 && !tab; ++attempt) {
      if (profile) await forget(profile);
      profile = new KeptProfile(run);
      await profile.launch();
      tab = await play(profile);
    }
    if (!run.check("the play is played through", !!tab, "the finger missed three times")) return;
    const held = await end(tab, profile);
    const begun = held.begun - tab.begunAtPlay;
    run.check(`the page's log was folded whole and begun anew more than once in play`, begun >= 2,
              `${begun} times, the head's count going from ${tab.begunAtPlay} to ${held.begun}`);
    const warnedBefore = tab.warnings.filter((line) => /save/i.test(line));
    await profile.launch({holding: true});
    const next = await profile.openTab();
    await waitFor("the game to run again", 120, () => next.gameRuns());
    // Until the first picture, the page has written nothing back: the storage holds what its start found.
    const storedAtStart = await storedSummary(next);
    // The game's first frame waits for the pictures: what its files hold now is what the start read, and the mark of
    // its own log.
    const rows = await next.storeRows();
    const files = await next.saveFolder();
    await next.evaluate(() => {
      window.picturesHeld = false;
      for (const draw of window.heldPictures.splice(0)) window.requestAnimationFrame(draw);
    });
    await next.menuShown();
    await next.waitGame(2);
    const keys = (text) => new Map(text.split("\n").map((row) => [row.split("|")[0], row]));
    const [rowsHeld, rowsRead] = [keys(held.rows), keys(rows)];
    // A key that the end of the page saves again may have moved on since, and never back.
    const value = (row) => Number((row || "").split("|")[1]);
    const differ = [...new Set([...rowsHeld.keys(), ...rowsRead.keys()])]
      .filter((key) => rowsHeld.get(key) !== rowsRead.get(key))
      .filter((key) => !movesOn.includes(key) || !(value(rowsRead.get(key)) >= value(rowsHeld.get(key))));
    run.check("the game starts again on every value that the page held", held.rows !== "" && differ.length === 0,
              `of ${rowsHeld.size} keys, these differ: ${differ.join(", ")}`);
    const aside = files.filter((name) => name !== "save.db" && name !== "save.db-wal" && /^save\.db/.test(name));
    const warned = next.warnings.filter((line) => /save|kept|copy/i.test(line));
    run.check("it says nothing of the save and keeps nothing aside",
              aside.length === 0 && warned.length === 0 && warnedBefore.length === 0 && (await next.notice()) === "",
              `kept aside: ${aside.join(" ") || "nothing"}; warned: ${[...warnedBefore, ...warned].join(" | ")}; ` +
              `notice: "${await next.notice()}"; ` +
              (aside.length > 0 ? await keptAsFound(run, next, aside, held, storedAtStart) : ""));
    await after(next);
  } finally {
    if (profile) await forget(profile);
  }
}

/// The first purchase on the kept profile, whose coins are saved one by one, and then the hero walks up the path for
/// that many seconds of the game's time, the finger left down where `walking`. Gives the tab, or nothing where the
/// purchase was missed.
function purchaseAndWalk({seconds = 10, walking = false} = {}) {
  return async (profile) => {
    const tab = await profile.openTab();
    await tab.menuShown();
    tab.begunAtPlay = await tab.logsBegun();
    const reached = await purchase(tab);
    if (reached !== "the purchase") {
      console.log(`the purchase was missed: it reached ${reached}`);
      return null;
    }
    await tab.finger("touchStart", width / 2, height / 2);
    await sleep(100);
    await tab.finger("touchMove", width / 2, height / 2 - 8);
    await tab.waitGame(seconds);
    if (!walking) await tab.finger("touchEnd");
    return tab;
  };
}

/// The stage that the game stands in, from the start: the row of the level table in the store's own file.
const stagePlayed = (tab) => tab.saved("playerData", "Core.UserData.UserDataGameLevel");

/// A saved game in the first stage, whose enemies are all dead and whose flag may be taken: the game's own playtest
/// plays it so far, and quits, which saves it.
function flagToTake(run) {
  const folder = path.join(run.scratch, "flag-to-take");
  if (!fs.existsSync(path.join(folder, "save.db"))) {
    execFileSync(path.join(repository, "build/playtest"), ["--save-dir", folder],
                 {input: "step 60\ntap StartButton\nplay TimerWinnerFlag\n", stdio: ["pipe", "ignore", "ignore"]});
  }
  return fs.readFileSync(path.join(folder, "save.db"));
}

/// A log of another copy of the saved game that `flagToTake` gives: written over a copy of it, with a change of its
/// own, it holds none of the marks that the game writes, and belongs to no file of the game's.
function otherCopysLog(run) {
  const folder = fs.mkdtempSync(path.join(run.scratch, "other-copy-"));
  const copy = path.join(folder, "save.db");
  fs.writeFileSync(copy, flagToTake(run));
  // The log is taken while the connection holds it, since closing folds it and removes it.
  execFileSync("sqlite3", [copy], {input: "PRAGMA journal_mode = WAL;\n" +
    "INSERT INTO store(key, value) VALUES('another copy', 1);\n" +
    `.system cp ${copy}-wal ${folder}/taken-wal\n`, stdio: ["pipe", "ignore", "inherit"]});
  return fs.readFileSync(path.join(folder, "taken-wal"));
}

/// The first stage won on the kept profile, from a saved game where its flag may be taken, put into the browser's
/// storage: the hero walks up the path to the wall behind the flag, steps back into its ground, and stands there
/// until it is taken; the victory screen shows. Gives the tab, or nothing where the flag was missed.
function winTheStage(run) {
  return async (profile) => {
    const put = await profile.openTab(run.site.address + "served");
    const now = Date.now();
    await putRecords(put, [{key: "/save/bannerhold", time: now, mode: 0o40755, contents: null},
                           {key: "/save/bannerhold/save.db", time: now, mode: 0o100644,
                            contents: [...flagToTake(run)]}]);
    await put.page.close();
    const tab = await profile.openTab();
    await tab.menuShown();
    tab.begunAtPlay = await tab.logsBegun();
    await tapPlay(tab);
    // Little is saved on the way to the flag, and a player who goes to another app and back each second saves the
    // seconds played each time: the log fills so.
    await within(60, async () => {
      await tab.waitGame(1);
      await tab.setHidden(true);
      await tab.setHidden(false);
    }, async () => (await tab.logsBegun()) - tab.begunAtPlay >= 2);
    await tab.finger("touchStart", width / 2, height / 2);
    await sleep(100);
    await tab.finger("touchMove", width / 2, height / 2 - 30);
    await tab.waitGame(17);
    await tab.finger("touchEnd");
    await tab.waitGame(1);
    await tab.finger("touchStart", width / 2, height / 2);
    await sleep(100);
    await tab.finger("touchMove", width / 2, height / 2 + 30);
    await tab.waitGame(0.3);
    await tab.finger("touchEnd");
    if (!(await within(30, null, async () => (await stagePlayed(tab)) >= 1))) {
      console.log("the flag was missed");
      return null;
    }
    // The victory screen shows.
    await tab.waitGame(2);
    return tab;
  };
}

/// Closes the kept profile's browser, if it runs, and removes the profile.
async function forget(profile) {
  await profile.close().catch(() => null);
  fs.rmSync(profile.folder, {recursive: true, force: true});
}

/// What the page holds once its pictures are held back and the browser's storage holds what its memory does: the
/// store's rows as a start reads them, and the count of its log's beginnings.
async function heldAndCopied(tab) {
  await tab.evaluate(() => { window.picturesHeld = true; });
  await waitFor("the browser's storage to hold what the page does", 10,
                async () => (await tab.storedDiffers()).length === 0);
  const files = await tab.evaluate(() => Object.fromEntries(["save.db", "save.db-wal"].map((name) => {
    const file = `/save/bannerhold/${name}`;
    return [name, Module.FS.analyzePath(file).exists ? Array.from(Module.FS.readFile(file)) : []];
  })));
  return {rows: await tab.storeRows(), begun: await tab.logsBegun(), files, stored: await storedSummary(tab)};
}

/// The records of the save's files in the browser's storage, each with its time of change, its length and a sum of its
/// bytes, for a report that tells one state of the storage from another.
const storedSummary = (tab) => tab.evaluate(async () => (await storedRecords())
  .filter(({contents}) => contents)
  .map(({key, time, contents}) => {
    let sum = 0;
    for (const byte of contents) sum = (sum * 31 + byte) >>> 0;
    return `${key.replace(/^.*\//, "")} ${new Date(time).toISOString().slice(11, 23)} ${contents.length} ` +
           `${sum.toString(16)}`;
  }).join(", "));

/// What the restarted page kept aside, as its start found it in the browser's storage, beside what the page held before
/// its end, and the records of the storage at the restart and at the end, with their times: the same bytes tell a log
/// begun without its mark in the page; other bytes a pair that the storage tore, or one kept aside before the end.
async function keptAsFound(run, next, aside, held, storedAtStart) {
  const copy = aside.find((name) => /^save\.db\.[a-z]+-\d+$/.test(name));
  if (!copy) return `no copy of the file beside what was kept aside`;
  const kept = await next.evaluate((names) => Object.fromEntries(names.map(([name, file]) => {
    const at = `/save/bannerhold/${file}`;
    return [name, Module.FS.analyzePath(at).exists ? Array.from(Module.FS.readFile(at)) : []];
  })), [["save.db", copy], ["save.db-wal", `${copy}-wal`]]);
  const same = (name) => Buffer.from(kept[name]).equals(Buffer.from(held.files[name]));
  const found = `kept aside as ${copy}: ${logAsFound(run, kept)}; the browser's storage held ${storedAtStart} at the ` +
                `start, and ${held.stored} at the page's end`;
  if (same("save.db") && same("save.db-wal")) return `${found}; the same bytes as the page held before its end`;
  return `${found}; the page held other bytes before its end (the file ${same("save.db") ? "the same" : "other"}, ` +
         `the log ${same("save.db-wal") ? "the same" : "other"}): ${logAsFound(run, held.files)}`;
}

/// What a start finds in the page's files of the store, for the report of a start that did not take its log: the
/// marks of the file alone and with its log, the page of the marks, and each commit of the log with its pages, as the
/// log's head and the salts of its frames tell them.
function logAsFound(run, files) {
  const folder = fs.mkdtempSync(path.join(run.scratch, "log-"));
  try {
    const log = Buffer.from(files["save.db-wal"]);
    const ask = (name, query) => {
      try {
        return execFileSync("sqlite3", [path.join(folder, name), query], {encoding: "utf8"}).trim();
      } catch {
        return "?";
      }
    };
    fs.writeFileSync(path.join(folder, "alone.db"), Buffer.from(files["save.db"]));
    const alone = ask("alone.db", "SELECT marks FROM log_mark");
    fs.writeFileSync(path.join(folder, "save.db"), Buffer.from(files["save.db"]));
    fs.writeFileSync(path.join(folder, "save.db-wal"), log);
    const marksPage = ask("save.db", "SELECT rootpage FROM sqlite_master WHERE name = 'log_mark'");
    const withLog = ask("save.db", "SELECT marks FROM log_mark");
    if (log.length < 32) return `file alone ${alone}, no log`;
    const pageBytes = log.readUInt32BE(8);
    const commits = [];
    for (let at = 32, pages = []; at + 24 + pageBytes <= log.length; at += 24 + pageBytes) {
      if (log.readUInt32BE(at + 8) !== log.readUInt32BE(16) || log.readUInt32BE(at + 12) !== log.readUInt32BE(20)) break;
      pages.push(log.readUInt32BE(at));
      if (log.readUInt32BE(at + 4) !== 0) commits.push(pages.splice(0).join(","));
    }
    return `file alone "${alone}", with its log "${withLog}", marks on page ${marksPage}; the log's head counts ` +
           `${log.readUInt32BE(12)} beginnings, its commits hold pages ${commits.join(" | ")}`;
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}


/// How far apart two screenshots are along the top of the screen, where the counters are: the mean difference of a
/// pixel's channels, from 0 to 255.
function topApart(before, after) {
  const [one, other] = [readPng(before), readPng(after)];
  let sum = 0, count = 0;
  for (let y = 0; y < one.height * 0.12; y += 2) {
    for (let x = 0; x < one.width; x += 2) {
      const [a, b] = [one.at(x, y), other.at(x, y)];
      sum += (Math.abs(a[0] - b[0]) + Math.abs(a[1] - b[1]) + Math.abs(a[2] - b[2])) / 3;
      ++count;
    }
  }
  return sum / count;
}

/// Takes away the context of each canvas named and holds it away for three seconds of the browser's own; answers
/// whether the game's clock stood meanwhile, how many lines the page logged, and what `whileLost` gave, which is asked
/// once the game stands, well before the page would tell the player that the picture was lost.
async function holdLost(tab, canvases, whileLost = async () => undefined) {
  const loggedBefore = tab.logged;
  for (const canvas of canvases) await tab.loseContext(canvas);
  // The pause is delivered by the next frame.
  await sleep(500);
  const lostAt = await tab.gameSeconds();
  const asked = Date.now();
  const seen = await whileLost();
  await sleep(Math.max(0, 2500 - (Date.now() - asked)));
  const lines = tab.logged - loggedBefore;
  const names = canvases.map((canvas) => (canvas === "world" ? "the world's" : "the interface's"));
  console.log(`lost: the page logged ${lines} line${lines === 1 ? "" : "s"} in the three seconds that ` +
              `${names.join(" and ")} context${names.length === 1 ? " was" : "s were"} away`);
  return {stood: (await tab.gameSeconds()) === lostAt, lines, lostAt, seen};
}

/// A file of its own stands for the game's in the scenarios on the browser's storage.
const probe = "/save/bannerhold/probe";

/// Makes the browser's storage refuse every write, as a full one does, until `Module.restoreWrites()`. A full store
/// may refuse the whole transaction as it commits, with each request done: here, the first request's success ends it.
const refuseWrites = (tab) => tab.evaluate((file) => {
  const put = IDBObjectStore.prototype.put;
  Module.restoreWrites = () => { IDBObjectStore.prototype.put = put; };
  IDBObjectStore.prototype.put = function (...values) {
    const request = put.apply(this, values);
    request.addEventListener("success", () => this.transaction.abort());
    return request;
  };
  Module.FS.writeFile(file, "refused");
}, probe);

/// Put into a profile's pages: a browser that gives the page no database, as some private modes do.
function denyDatabase() {
  IDBFactory.prototype.open = () => {
    throw new DOMException("The storage is not available.", "UnknownError");
  };
}

/// The files of a build as the page asks for them, and the SHA-256 of each in a site's folder.
const buildFiles = ["./", "bannerhold.js", "bannerhold.wasm", "bannerhold.data"];
const hashesIn = (folder) => buildFiles.map((file) => crypto.createHash("sha256")
  .update(fs.readFileSync(path.join(folder, file === "./" ? "index.html" : file))).digest("hex"));

/// How many bytes the site's files are as they go to a browser that accepts gzip.
const siteBytes = (folder) => fs.readdirSync(folder).filter((name) => !name.endsWith(".gz"))
  .map((name) => path.join(folder, fs.existsSync(path.join(folder, `${name}.gz`)) ? `${name}.gz` : name))
  .reduce((sum, file) => sum + fs.statSync(file).size, 0);

/// A copy of the build served, in a folder of that name, to be changed and named again.
function copiedBuild(run, name) {
  const folder = path.join(run.scratch, name);
  fs.cpSync(run.site.folder, folder, {recursive: true});
  // Its gzipped copies would be the first build's: without them, its files go as they are.
  for (const name of fs.readdirSync(folder).filter((name) => name.endsWith(".gz"))) fs.rmSync(path.join(folder, name));
  return folder;
}

/// A site whose worker names its build is named again, as the build names it, once its files have changed.
function nameAgain(folder) {
  const worker = path.join(folder, "service-worker.js");
  if (/const build = "[0-9a-f]+"/.test(fs.readFileSync(worker, "utf8"))) {
    execFileSync("cmake", [`-DSITE=${folder}`, `-DTEMPLATE=${path.join(repository, "web/service-worker.js")}`, "-P",
                           path.join(repository, "web/name_build.cmake")]);
  }
}

/// Another build of the same game, made from the one served: each of its files differs, and it runs as the first.
function anotherBuild(run) {
  const folder = copiedBuild(run, "another-build");
  const mark = Buffer.from("another build");
  fs.appendFileSync(path.join(folder, "index.html"), "<!-- another build -->\n");
  fs.appendFileSync(path.join(folder, "bannerhold.js"), "\n// another build\n");
  // A custom section, which WebAssembly passes over: its id, its size, and its name's size and name.
  const section = Buffer.concat([Buffer.from([0, mark.length + 1, mark.length]), mark]);
  fs.appendFileSync(path.join(folder, "bannerhold.wasm"), section);
  // The package's files are read at their offsets, so what follows the last is left alone.
  fs.appendFileSync(path.join(folder, "bannerhold.data"), mark);
  nameAgain(folder);
  return folder;
}

/// The build served with one file of the content that it packs damaged in place: in that file alone, `from` becomes
/// `to`, of the same length, so that every file stays where the package's record of them, in the program's script,
/// says it is.
function damagedContent(run, file, from, to, packed = `/content/${file}`) {
  if (Buffer.byteLength(from) !== Buffer.byteLength(to)) throw new Error(`"${to}" is not as long as "${from}".`);
  const folder = copiedBuild(run, "damaged-content");
  const script = fs.readFileSync(path.join(folder, "bannerhold.js"), "utf8");
  const entry = new RegExp(`\\{"filename":"${packed}","start":(\\d+),"end":(\\d+)\\}`).exec(script);
  if (!entry) throw new Error(`The content's package holds no ${file}.`);
  const packageFile = path.join(folder, "bannerhold.data");
  const bytes = fs.readFileSync(packageFile);
  const [start, end] = [Number(entry[1]), Number(entry[2])];
  const at = bytes.subarray(start, end).indexOf(from);
  if (at < 0) throw new Error(`${file} holds no "${from}".`);
  bytes.write(to, start + at);
  fs.writeFileSync(packageFile, bytes);
  nameAgain(folder);
  return folder;
}

/// Every record of the browser's storage of the save folder, as its page leaves them, in a form that goes between
/// pages: the path, the time and the mode of each, and a file's bytes.
const storedRecords = (tab) => tab.evaluate(async () => (await storedRecords()).map(
  (record) => ({...record, contents: record.contents ? Array.from(record.contents) : null})));

/// Puts the records into the browser's storage of the tab's profile, from a page of the site that is not the game's,
/// as the game's page would have left them.
const putRecords = (tab, records) => tab.evaluate(([records, idbfs]) => new Promise((resolve, reject) => {
  const opening = indexedDB.open("/save", idbfs.version);
  opening.onupgradeneeded = () => opening.result.createObjectStore(idbfs.store).createIndex(idbfs.index, idbfs.index);
  opening.onerror = () => reject(opening.error);
  opening.onsuccess = () => {
    const writing = opening.result.transaction(idbfs.store, "readwrite");
    const store = writing.objectStore(idbfs.store);
    for (const {key, time, mode, contents} of records) {
      const record = {timestamp: new Date(time), mode};
      if (contents) record.contents = new Uint8Array(contents);
      store.put(record, key);
    }
    writing.oncomplete = () => { opening.result.close(); resolve(); };
    writing.onabort = () => reject(writing.error);
  };
}), [records, idbfs]);

/// What the store holds in the records' files of the save, every key and its value, one a line.
function storedRows(run, records) {
  const copy = fs.mkdtempSync(path.join(run.scratch, "rows-"));
  try {
    for (const {key, contents} of records) {
      if (contents && path.dirname(key) === "/save/bannerhold") {
        fs.writeFileSync(path.join(copy, path.basename(key)), Buffer.from(contents));
      }
    }
    if (!fs.existsSync(path.join(copy, "save.db"))) return "";
    return execFileSync("sqlite3", [path.join(copy, "save.db"), "SELECT key, quote(value) FROM store ORDER BY key"],
                        {encoding: "utf8"});
  } finally {
    fs.rmSync(copy, {recursive: true, force: true});
  }
}

/// A link as slow as a phone's on 3G: 1.6 Mbit/s down, 750 kbit/s up, 150 ms before each answer.
const phoneLink = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8};

/// Each canvas's pixels and the box that the page shows it in, in CSS pixels, and whether each picture keeps its
/// shape in its box, to within a pixel of the device's.
const canvasesFit = (tab) => tab.evaluate(() => {
  const of = (canvas) => {
    const box = canvas.getBoundingClientRect();
    return {width: canvas.width, height: canvas.height, boxWidth: box.width, boxHeight: box.height};
  };
  const canvas = of(document.getElementById("canvas"));
  const world = of(document.getElementById("world"));
  const keepsShape = ({width, height, boxWidth, boxHeight}) =>
    Math.abs((width / height) / (boxWidth / boxHeight) - 1) < 0.01;
  return {canvas, world, scale: devicePixelRatio, square: keepsShape(canvas) && keepsShape(world)};
});

/// The build served, with a new worker of its own: the worker's text differs, and the build's name and files do not.
function changedWorker(run) {
  const folder = path.join(run.scratch, "changed-worker");
  fs.cpSync(run.site.folder, folder, {recursive: true});
  fs.appendFileSync(path.join(folder, "service-worker.js"), "\n// the same build, with a changed worker\n");
  return folder;
}

/// Puts the build that `make(run)` gives on the server, in place of the one a page runs from its copy, and cuts the
/// network halfway through the download of its package: the page must start again offline, on the files of the one
/// build it had kept whole. Gives the tab, and the hashes of the files of both builds in `game.builds`.
async function cutUpdate(run, make, claim) {
  await run.openProfile();
  const tab = await run.openTab();
  await waitFor("the game to run", 120, () => tab.gameRuns());
  await waitFor("the page's copy", 60, () => tab.evaluate(() => navigator.serviceWorker.ready.then(() => true)));
  await tab.page.reload();
  const fromCopy = async () => (await tab.gameRuns()) && (await tab.worker()).controlled;
  await waitFor("the game to run from the copy", 120, fromCopy);
  game.builds = {kept: hashesIn(run.site.folder), next: null};
  run.site.folder = make(run);
  game.builds.next = hashesIn(run.site.folder);
  run.site.cutAt = "/bannerhold.data";
  try {
    // The browser looks for a new worker as the page loads, and copies the new build with it.
    await tab.page.reload();
    await waitFor("the cut", 120, () => run.site.down);
    const settled = () => tab.worker().then((worker) => !worker.installing, () => false);
    await waitFor("the new build's copy to give up", 60, settled);
    await run.context.setOffline(true);
    await tab.page.reload().catch(() => null);
    // A page that could not be loaded is the browser's own, and is replaced as it is asked.
    const runs = await within(120, null, () => tab.gameRuns().catch(() => false));
    const served = runs ? await buildsServed(tab, game.builds) : [];
    run.check(claim, runs && ofOneBuild(served, "kept"), `runs: ${runs}, files: ${served.join(", ")}`);
  } finally {
    run.site.cutAt = null;
    run.site.down = false;
    await run.context.setOffline(false);
  }
  return tab;
}

/// Which build each file that the page is given comes from: "kept", "new", or "neither".
async function buildsServed(tab, builds) {
  const served = await tab.evaluate(async (files) => {
    const hex = (digest) => Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, "0")).join("");
    const hashes = [];
    for (const file of files) {
      const response = await fetch(file);
      hashes.push(response.ok ? hex(await crypto.subtle.digest("SHA-256", await response.arrayBuffer())) : "");
    }
    return hashes;
  }, buildFiles);
  return buildFiles.map((file, at) => `${file} ${served[at] === builds.kept[at] ? "kept" :
                                                  served[at] === builds.next[at] ? "new" : "neither"}`);
}
const ofOneBuild = (served, build) => served.every((file) => file.endsWith(` ${build}`));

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
    // A write that the browser refuses is told once and tried again until the browser takes it.
    const tab = game.tab;
    const toldBefore = run.refusalsTold;
    await refuseWrites(tab);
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

  {name: "standing notice", needs: ["purchase"], run: async (run) => {
    // The player is told that saving fails for as long as it does, however long that is, and no longer: a notice that
    // went while the writes were still refused would let a player close the tab on progress that was never kept.
    const tab = game.tab;
    const failing = async () => /could not be saved/.test(await tab.notice());
    await refuseWrites(tab);
    await waitFor("the notice that saving fails", 10, failing);
    await tab.shot("saving-fails");
    // Longer than any notice that is told for a while stands, on the clock that such a notice goes by.
    await tab.waitGame(20);
    const stood = await failing();
    await tab.evaluate((file) => { Module.restoreWrites(); Module.FS.unlink(file); }, probe);
    const gone = await within(10, null, async () => (await tab.notice()) === "");
    run.check("the notice that saving fails stands while the writes are refused, and goes once one is made",
              stood && gone, `standing after 20 s: ${stood}, then gone: ${gone} ("${await tab.notice()}")`);
  }},

  {name: "closed database", needs: ["purchase"], run: async (run) => {
    // The browser may close the page's connection to its database, as under storage pressure: the next change is
    // kept all the same, through a connection opened again, and nothing is told as refused.
    const tab = game.tab;
    const toldBefore = run.refusalsTold;
    await tab.evaluate(() => Module.idbfs.connection("/save").close());
    await tab.evaluate((file) => Module.FS.writeFile(file, "after the close"), probe);
    const kept = await within(3, null, () => tab.storedIs(probe, "after the close"));
    await tab.evaluate((file) => Module.FS.unlink(file), probe);
    const removed = await within(3, null, () => tab.storedIs(probe, null));
    run.check("after the browser closes the database, the next change reaches it, unrefused",
              kept && removed && run.refusalsTold === toldBefore,
              `kept: ${kept}, removal kept: ${removed}, refusals told: ${run.refusalsTold - toldBefore}`);
  }},

  {name: "dead database", needs: ["purchase"], run: async (run) => {
    // After the browser closes the connection, the next write keeps the whole folder through a new one; that one may
    // be dead too, as when the browser closes it before its first transaction. It is forgotten in turn, and the write
    // goes through a live one, unrefused, where a dead one kept would refuse every write until a reload.
    const tab = game.tab;
    const toldBefore = run.refusalsTold;
    await tab.evaluate(() => {
      const open = IDBFactory.prototype.open;
      // The page's saves open their database at its version; the checks' own reads, at whatever it is.
      IDBFactory.prototype.open = function (...values) {
        const opening = open.apply(this, values);
        if (values.length < 2) return opening;
        IDBFactory.prototype.open = open;
        opening.addEventListener("success", () => opening.result.close());
        return opening;
      };
      Module.idbfs.connection("/save").dispatchEvent(new Event("close"));
    });
    await tab.evaluate((file) => Module.FS.writeFile(file, "after a dead connection"), probe);
    const kept = await within(3, null, () => tab.storedIs(probe, "after a dead connection"));
    const whole = await within(3, null, async () => (await tab.storedDiffers()).length === 0);
    await tab.evaluate((file) => Module.FS.unlink(file), probe);
    run.check("when the connection that a whole write opens is dead, the write goes through another, unrefused",
              kept && whole && run.refusalsTold === toldBefore,
              `kept: ${kept}, whole: ${whole}, refusals told: ${run.refusalsTold - toldBefore}`);
  }},

  {name: "emptied database", needs: ["purchase"], run: async (run) => {
    // The browser may empty the page's database while the game runs, as when it clears the site's storage: the next
    // write keeps the whole save folder again, not the changed files alone.
    const tab = game.tab;
    const cleared = await tab.evaluate(() => new Promise((resolve) => {
      const deleting = indexedDB.deleteDatabase("/save");
      deleting.onsuccess = () => resolve(true);
      deleting.onerror = () => resolve(false);
      setTimeout(() => resolve(false), 5000);
    }));
    const before = await tab.evaluate(() => Module.savesWritten);
    await tab.evaluate((file) => Module.FS.writeFile(file, "after the clearing"), probe);
    // The database is read only once the page has made it again, lest the reading make it first.
    await waitFor("a write after the clearing", 10, () => tab.evaluate((count) => Module.savesWritten > count, before));
    // A write of the game's own may have begun before the probe was written, and the probe's follows it.
    let differing = [];
    await within(5, null, async () => (differing = await tab.storedDiffers()).length === 0);
    await tab.evaluate((file) => Module.FS.unlink(file), probe);
    run.check("after the browser empties the database, the next write keeps the whole save folder in it",
              cleared && differing.length === 0, `cleared: ${cleared}, differing: ${differing.join(" ")}`);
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
    const playedBefore = await tab.saved("last_time_game_closed");
    await tab.evaluate((file) => Module.FS.writeFile(file, "hidden"), probe);
    await tab.setHidden(true);
    const hiddenAt = await tab.gameSeconds();
    const copiedHidden = await within(3, null, () => tab.storedIs(probe, "hidden"));
    // A hidden page may be dropped without a quit, so it keeps how long the stage has been played, as a quit does.
    const playedHidden = await tab.saved("last_time_game_closed");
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
    run.check("a hidden page keeps the seconds that the stage has been played, as a quit does",
              playedBefore === 0 && playedHidden > 0, `before the hiding ${playedBefore}, hidden ${playedHidden}`);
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

  {name: "world lost", needs: ["purchase"], run: async (run) => {
    // A phone's browser takes the graphics away from a page whose driver resets. The game stands while the world's
    // context is away, says so once and not once a picture, and shows the island again, as it stood, when it is back.
    const tab = game.tab;
    const lost = await holdLost(tab, ["world"]);
    const taken = await tab.evaluate(() => document.getElementById("world").getContext("webgl2").isContextLost());
    await tab.restoreContext("world");
    const shows = await within(10, null, () => tab.showsWorld());
    const goesOn = await within(10, null, async () => (await tab.gameSeconds()) > lost.lostAt + 1);
    run.check("the lost world stands, logged once, and shows again when its context is back",
              lost.stood && lost.lines < 10 && taken && shows && goesOn,
              JSON.stringify({...lost, taken, shows, goesOn}));
    await tab.shot("world-restored");
  }},

  {name: "lost while hidden", needs: ["purchase"], run: async (run) => {
    // A page may be hidden and shown again while its graphics are away, as a phone's is when it goes to the background
    // and back: shown, the game still stands until they come back, and then goes on.
    const tab = game.tab;
    await tab.loseContext("world");
    // The pause is delivered by the next frame.
    await sleep(500);
    const lostAt = await tab.gameSeconds();
    await tab.setHidden(true);
    await sleep(1000);
    await tab.setHidden(false);
    // Shown again, the page gives pictures, and each would move a clock that runs.
    await sleep(2000);
    const shownLater = await tab.gameSeconds();
    await tab.restoreContext("world");
    const shows = await within(10, null, () => tab.showsWorld());
    const goesOn = await within(10, null, async () => (await tab.gameSeconds()) > lostAt + 1);
    run.check("a page hidden and shown while its world is lost stands until the world's context is back, then goes on",
              shownLater === lostAt && shows && goesOn, JSON.stringify({lostAt, shownLater, shows, goesOn}));
  }},

  {name: "restored while hidden", needs: ["purchase"], run: async (run) => {
    // A phone's browser takes a hidden page's graphics when it needs the memory, and often gives them back before the
    // player returns: the page is given no picture in between, and the context holds nothing that the game had made
    // in it. Shown, the island shows again and the game goes on.
    const tab = game.tab;
    await tab.setHidden(true);
    const hiddenAt = await tab.gameSeconds();
    await tab.loseContext("world");
    await sleep(1000);
    await tab.restoreContext("world");
    await tab.contextBack("world");
    await sleep(500);
    await tab.setHidden(false);
    const shows = await within(10, null, () => tab.showsWorld());
    const goesOn = await within(10, null, async () => (await tab.gameSeconds()) > hiddenAt + 1);
    run.check("a world lost and given back while the page was hidden shows again when it is shown, and goes on",
              shows && goesOn, JSON.stringify({hiddenAt, shows, goesOn}));
    await tab.shot("restored-while-hidden");
  }},

  {name: "restored at once", needs: ["purchase"], run: async (run) => {
    // A context may be lost and given back between two pictures of a page that is shown, as when a driver resets
    // quickly: the next picture must still make everything of it anew, the world's and then the interface's.
    const tab = game.tab;
    const before = await tab.page.screenshot();
    for (const canvas of ["world", "canvas"]) {
      const lostAt = await tab.gameSeconds();
      await tab.loseAndRestore(canvas);
      const shows = await within(10, null, () => tab.showsWorld());
      const counters = await within(10, null, async () => topApart(before, await tab.page.screenshot()) < 10);
      const goesOn = await within(10, null, async () => (await tab.gameSeconds()) > lostAt + 1);
      run.check(`#${canvas} lost and given back between two pictures is made anew: the island and the counters show, ` +
                "and the game goes on", shows && counters && goesOn, JSON.stringify({lostAt, shows, counters, goesOn}));
    }
    await tab.shot("restored-at-once");
  }},

  {name: "many losses", needs: ["purchase"], run: async (run) => {
    // Each loss of a context leaves to the page what the game had made in it, and the game makes it all again when
    // the context is back: twenty losses, of the world's context and the interface's in turn, leave the web runtime's
    // tables of graphics objects no fuller than they were, and the page's heap within a little of where it was. The
    // world is held at full resolution, so that the pictures that it is drawn into stay the same.
    const tab = game.tab;
    const lose = async (losses) => {
      for (let loss = 0; loss < losses; ++loss) {
        await tab.loseAndRestore(loss % 2 === 0 ? "world" : "canvas");
        // The second picture after the context is back is drawn with everything made anew.
        await tab.pictures(2);
      }
    };
    await tab.evaluate(() => { Module.fullScene = true; });
    await tab.pictures(3);
    const first = await tab.graphicsHeld();
    // A context made anew holds what the game draws now, where the first held what it had drawn since the stage
    // began; and the first losses compile the page's way of making it all again. Each context is lost once first.
    await lose(2);
    const before = await tab.graphicsHeld();
    await lose(20);
    const after = await tab.graphicsHeld();
    await tab.evaluate(() => { Module.fullScene = false; });
    const shows = await within(10, null, () => tab.showsWorld());
    const tables = Object.keys(before.tables);
    // What the game draws may change meanwhile, and with it what it has made, by a few objects; each loss left a
    // hundred more before.
    const grown = tables.filter((table) => after.tables[table] > Math.min(before.tables[table], first.tables[table]));
    run.check("twenty lost contexts, each made anew, leave the runtime's tables of graphics objects no fuller than " +
              "they were, and the island shows", grown.length === 0 && shows,
              tables.map((table) => `${table} ${first.tables[table]}, ${before.tables[table]} after the first ` +
                                    `losses and ${after.tables[table]} after twenty more`).join("; ") +
              `; shows: ${shows}`);
    // Nor longer: an object made after a loss takes a name that the lost context's objects left free. Named from the
    // runtime's own count instead, each table grew by some 250 empty places a loss (4,900 over twenty), which only
    // the heap showed, and Firefox's driver has no measure of the heap.
    const longer = tables.filter((table) => after.lengths[table] > before.lengths[table]);
    run.check("and their tables no longer than they were", longer.length === 0,
              tables.map((table) => `${table} ${before.lengths[table]} long, then ${after.lengths[table]}`).join("; "));
    if (before.heapBytes === null) return;
    const gained = after.heapBytes - before.heapBytes;
    console.log(`many losses: the page's heap held ${before.heapBytes} bytes before twenty losses and ` +
                `${after.heapBytes} after`);
    // Each loss left some 18 kB of the heap behind it before: twenty of them, 366 kB. The heap gains without any
    // loss too, as the page runs (22 kB in ten seconds of standing after twenty losses, and 57 to 87 kB in twenty
    // seconds after the start), and what twenty losses took as long as it gained measured 61 to 84 kB, and no more
    // after sixty: the bound lies between the two.
    run.check("and the page's heap within 160 kB of where it was", gained < 160 * 1024, `${gained} bytes more`);
  }},

  {name: "interface lost", needs: ["purchase"], run: async (run) => {
    // Without the interface's context the counters and buttons are gone while the world is still drawn; they come back
    // with it, and the game goes on.
    const tab = game.tab;
    const before = await tab.page.screenshot();
    // The screen is looked at while the interface is away and before the page's own notice would cover it.
    const {seen: shown, ...lost} = await holdLost(tab, ["canvas"], () => tab.page.screenshot());
    const away = topApart(before, shown);
    const world = await tab.showsWorld(shown);
    await tab.restoreContext("canvas");
    const back = await within(10, null, async () => topApart(before, await tab.page.screenshot()) < away / 3);
    const goesOn = await within(10, null, async () => (await tab.gameSeconds()) > lost.lostAt + 1);
    run.check("the lost interface stands, logged once, and its counters come back with its context",
              lost.stood && lost.lines < 10 && away > 10 && world && back && goesOn,
              JSON.stringify({...lost, away, after: topApart(before, await tab.page.screenshot()), world, back,
                              goesOn}));
    await tab.shot("interface-restored");
  }},

  {name: "both lost for good", needs: ["purchase"], run: async (run) => {
    // With both contexts gone for good, the page says so itself, in HTML, and its button starts the game again on the
    // progress kept.
    const tab = game.tab;
    const silver = await tab.saved("playerData", "Core.UserData.UserDataSilver");
    const lostAt = Date.now();
    await holdLost(tab, ["world", "canvas"]);
    await waitFor("the page's notice that the picture was lost", 7, async () => (await tab.lostNotice()) !== "");
    const seconds = (Date.now() - lostAt) / 1000;
    console.log(`lost: the page's notice shows ${seconds.toFixed(2)} s after both contexts were taken away`);
    const notice = await tab.lostNotice();
    await tab.shot("picture-lost");
    run.check("the page tells the player, within 10 s, that the picture was lost and the progress is kept",
              seconds < 10 && /lost/.test(notice) && /progress is kept/.test(notice), `${seconds} s: "${notice}"`);
    const button = await tab.evaluate(() => {
      const {x, y, width, height} = document.getElementById("restart").getBoundingClientRect();
      return {x: x + width / 2, y: y + height / 2};
    });
    await tab.tapToReload(button.x, button.y);
    const started = await within(120, null, () => tab.gameRuns());
    await tab.menuShown();
    const silverNow = await tab.saved("playerData", "Core.UserData.UserDataSilver");
    run.check("its button starts the game again, on the saved progress, with the island shown",
              started && silverNow === silver && (await hasBought(tab)) && (await tab.showsWorld()),
              `silver ${silver} before and ${silverNow} after, bought ${await tab.saved(building, "BuildPurchased")}`);
    game.written = await tab.evaluate(() => Module.savesWritten);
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
    // The copy is made of what the browser already has, so that a first visit brings each file over the network once.
    const sent = run.site.sentBytes - tab.sentBefore;
    const site = siteBytes(run.site.folder);
    run.check("the first visit and its copy bring the game over the network once", copied && sent < 1.5 * site,
              `${(sent / 1e6).toFixed(2)} MB sent, the site being ${(site / 1e6).toFixed(2)} MB`);
    await run.context.setOffline(true);
    await tab.page.reload().catch(() => null);
    run.check("without a network, the page starts the game again from its copy",
              copied && (await within(120, null, () => tab.gameRuns())), copied ? "" : "no copy was made");
    await run.context.setOffline(false);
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

  {name: "killed while walking", run: (run) => restarted(run, {play: purchaseAndWalk({walking: true}),
                                                              end: async (tab, profile) => {
    // Killed by the phone's system in the middle of play, the finger down and the hero walking.
    const held = await heldAndCopied(tab);
    await profile.kill();
    return held;
  }})},

  {name: "killed after hiding", run: (run) => restarted(run, {play: purchaseAndWalk(), end: async (tab, profile) => {
    // Sent to the background, where the page keeps the save, and killed there.
    await tab.setHidden(true);
    const held = await heldAndCopied(tab);
    await profile.kill();
    return held;
  }})},

  {name: "closed", run: (run) => restarted(run, {play: purchaseAndWalk(), movesOn: ["last_time_game_closed"],
                                                end: async (tab, profile) => {
    // Closed by the player after a moment's stand. A browser hides the page as it closes it, and the page stores the
    // seconds since the start as it is hidden: that comes first here, so that what it held at its end is known.
    // Firefox hides it again as it closes, and the page stores them again, later.
    await tab.waitGame(2);
    await tab.setHidden(true);
    const held = await heldAndCopied(tab);
    await profile.close();
    return held;
  }})},

  {name: "stage won", run: (run) => restarted(run, {play: winTheStage(run), end: async (tab, profile) => {
    // A stage won, and the browser killed on its victory screen, as a player who leaves the game there may find it.
    const held = await heldAndCopied(tab);
    await profile.kill();
    return held;
  }, after: async (next) => {
    run.check("the next start is past the stage won", (await stagePlayed(next)) >= 1,
              `the stage's row is ${await stagePlayed(next)}`);
  }})},

  {name: "update cut", run: async (run) => {
    const claim = "cut halfway through a new build, the page starts offline on the whole of the one it kept";
    game.updating = await cutUpdate(run, anotherBuild, claim);
  }},

  {name: "update arrives", needs: ["update cut"], run: async (run) => {
    // With the network back, the new build is copied whole, and it is what the next start runs, once the page of the
    // old one is closed; the old copy goes. The server lets the browser keep each file for ten minutes, and the old
    // build's files are still kept so: the copy is asked of the server past them.
    const tab = game.updating;
    await tab.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
    await waitFor("the new build's copy", 120, async () => (await tab.worker()).waiting);
    await tab.page.close();
    const next = await run.openTab();
    const runs = await within(120, null, () => next.gameRuns());
    const served = runs ? await buildsServed(next, game.builds) : [];
    const copies = await next.evaluate(() => caches.keys());
    run.check("a new build, copied whole, is what the next page runs, and the only copy kept",
              runs && ofOneBuild(served, "new") && copies.length === 1,
              `runs: ${runs}, files: ${served.join(", ")}, copies: ${copies.join(" ")}`);
    await next.page.close();
  }},

  {name: "worker cut", run: (run) => cutUpdate(run, changedWorker,
    "cut halfway through a new worker of the same build, the page starts offline on the copy it kept")},

  {name: "unreadable save", run: async (run) => {
    // A saved game that the browser cannot read is not replaced by a new one: the page says so and does not start.
    await run.openProfile();
    const first = await run.openTab();
    await waitFor("the game to run", 120, () => first.gameRuns());
    await first.writtenSince(0, 60);
    await first.page.close();
    await run.context.addInitScript(denyDatabase);
    const tab = await run.openTab();
    const toldUnreadable = await within(120, null, async () => /could not be read/.test(await tab.message()));
    const startedAnyway = await tab.gameRuns();
    run.check("an unreadable save stops the start, and says why", toldUnreadable && !startedAnyway,
              `told: ${toldUnreadable}, started: ${startedAnyway}`);
  }},

  {name: "damaged content", run: async (run) => {
    // A stage whose content cannot be loaded stops the game as a refused start does: the page tells the player in its
    // own words and why, nothing plays behind them, and the saved game is left as it stood. The first stage's cage
    // gives its distance as a text, and is loaded in the third frame, behind the loading screen, on a saved game made
    // before.
    // That game has been started on once already, so that the start's own writes before the stage, which say that
    // it goes on, find it as they leave it; the stage's load would count one more.
    const healthy = await run.start();
    await healthy.page.reload();
    await healthy.menuShown();
    await waitFor("the save's whole copy in the browser's storage", 10,
                  async () => (await healthy.storedDiffers()).length === 0);
    const records = await storedRecords(healthy);
    const before = storedRows(run, records);
    const kept = run.site.folder;
    run.site.folder = damagedContent(run, "templates/stage/cage.json", '"EmotionDistance": 64', '"EmotionDistance":"x"');
    const reason = /templates\/stage\/cage\.json: behaviours\.LockedVillagerView\.EmotionDistance:/;
    const fault = run.expectError(reason);
    try {
      await run.openProfile();
      const tab = await run.openTab(run.site.address + "served");
      await putRecords(tab, records);
      await tab.page.goto(run.site.address);
      const told = await within(120, null, async () => /could not start/.test(await tab.message()));
      // The page says why on a line of its own, in the words that the console has after the line's level.
      const why = (await tab.message()).split("\n").find((line) => reason.test(line)) || "";
      const toldWhy = why !== "" && fault.last.endsWith(why);
      await tab.shot("damaged-content");
      const stoppedAt = await tab.gameSeconds();
      await tapPlay(tab);
      await sleep(2000);
      const standing = typeof stoppedAt === "number" && (await tab.gameSeconds()) === stoppedAt;
      const after = storedRows(run, await storedRecords(tab));
      run.check("a first stage whose content cannot be loaded stops the game: the page says so, a touch on PLAY " +
                "plays nothing, the game's clock stands, the fault is logged once and the save is as it stood",
                told && standing && fault.seen === 1 && before !== "" && after === before,
                `told: "${await tab.message()}", clock ${stoppedAt} then ${await tab.gameSeconds()}, logged ` +
                `${fault.seen} times, save ${before === "" ? "empty" : after === before ? "as it stood" : "changed"}`);
      run.check("the page says that the game could not start, and why, in the console's words", told && toldWhy,
                `told: "${await tab.message()}", logged: "${fault.last}"`);
    } finally {
      run.site.folder = kept;
    }
  }},

  {name: "kept aside", run: async (run) => {
    // What the start cannot read with the save it keeps aside, and says so, in the player's words: the browser shows
    // the player no files, so the notice says that they stay in its storage for the page, and names no path of the
    // page's own. The line is logged once as a warning, without the word.
    const save = flagToTake(run);
    const damaged = Buffer.from(save);
    damaged.fill(0xff, 4096, 8192);
    const cases = [
      {what: "a log written for another copy of the save", files: {"save.db": save, "save.db-wal": otherCopysLog(run)},
       said: /another copy of it.* kept in this browser's storage for this page, beside a copy of the file\.$/},
      {what: "a damaged save", files: {"save.db": damaged},
       said: /damaged, so a new one begins\. The old file is kept in this browser's storage for this page\.$/},
    ];
    for (const {what, files, said} of cases) {
      await run.openProfile();
      const put = await run.openTab(run.site.address + "served");
      const now = Date.now();
      await putRecords(put, [{key: "/save/bannerhold", time: now, mode: 0o40755, contents: null},
                             ...Object.entries(files).map(([name, bytes]) => (
                               {key: `/save/bannerhold/${name}`, time: now, mode: 0o100644, contents: [...bytes]}))]);
      await put.page.close();
      const tab = await run.openTab();
      await tab.menuShown();
      const told = tab.warnings.filter((line) => /kept/.test(line));
      run.check(`${what} is kept aside, and the notice says where in the player's words, once, as a warning`,
                told.length === 1 && said.test(told[0]) && !told[0].includes("/save/") && !/^warning/.test(told[0]),
                `warned: ${tab.warnings.join(" | ") || "nothing"}`);
    }
  }},

  {name: "long reason", run: async (run) => {
    // A refused start whose reason is long, as an unknown key's, which lists every field known (25 here), fits the
    // screen: the first line and the last ("Reload the page to play again.") show whole within it, the reason between
    // shows in the room left or scrolls there, and no loading bar is drawn over the words.
    const kept = run.site.folder;
    run.site.folder = damagedContent(run, "templates/stage/cage.json", '"EmotionDistance"', '"EmotionDistancX"');
    const fault = run.expectError(/EmotionDistancX/);
    try {
      await run.openProfile();
      const tab = await run.openTab();
      const told = await within(120, null, async () => /could not start/.test(await tab.message()));
      await tab.shot("long-reason");
      const fit = await tab.evaluate(() => {
        const inside = (box, room) => box.top >= room.top - 0.5 && box.bottom <= room.bottom + 0.5 &&
                                      box.left >= room.left - 0.5 && box.right <= room.right + 0.5;
        const screen = {top: 0, left: 0, bottom: innerHeight, right: innerWidth};
        const message = document.getElementById("message");
        // A message that is one block is its own first and last line.
        const lines = message.children.length > 0 ? [...message.children] : [message];
        const bar = document.getElementById("bar").getBoundingClientRect();
        const box = message.getBoundingClientRect();
        const between = lines.slice(1, -1);
        return {
          lines: lines.length,
          first: inside(lines[0].getBoundingClientRect(), screen), last: inside(lines.at(-1).getBoundingClientRect(), screen),
          ends: lines.at(-1).textContent,
          // The reason is shown in the room left, and what does not fit it scrolls.
          reasons: between.every((line) => inside(line.getBoundingClientRect(), box) &&
                                           (line.scrollHeight <= line.clientHeight + 1 || getComputedStyle(line).overflowY === "auto")),
          barOver: bar.width > 0 && bar.height > 0 && bar.bottom > box.top && bar.top < box.bottom,
        };
      });
      run.check("a long reason fits the screen, its first and last lines whole, the reason within or scrolling, no bar over it",
                told && fault.seen === 1 && fit.lines >= 3 && fit.first && fit.last && fit.reasons &&
                  !fit.barOver && fit.ends === "Reload the page to play again.",
                `told: ${told}, logged ${fault.seen} times, ${JSON.stringify(fit)}`);
    } finally {
      run.site.folder = kept;
    }
  }},

  {name: "damaged font", run: async (run) => {
    // A font that the check refuses stops the start before the game's log is open, and is told as an error, as
    // damaged content is: one level for a refused start.
    const kept = run.site.folder;
    run.site.folder = damagedContent(run, "", "OTTO", "OTTX", "/fonts/LeagueSpartan-ExtraBold.otf");
    const fault = run.expectError(/LeagueSpartan-ExtraBold\.otf.* is not a usable font/);
    try {
      await run.openProfile();
      const tab = await run.openTab();
      const told = await within(120, null, async () => /could not start/.test(await tab.message()));
      const warned = tab.warnings.filter((line) => /font/.test(line));
      run.check("a damaged font stops the start, the page says why, and it is logged once, as an error",
                told && fault.seen === 1 && warned.length === 0,
                `told: "${await tab.message()}", logged as an error ${fault.seen} times, as a warning: ` +
                `${warned.join(" | ") || "never"}`);
    } finally {
      run.site.folder = kept;
    }
  }},

  {name: "lost in a draw", run: async (run) => {
    // The world's context is taken away in the middle of a picture, as the picture that the world is drawn into is
    // made anew for a new device scale: a loss is no driver's refusal, and nothing is logged as one (any error fails
    // the scenario). The game shows the island again when the context is back.
    const tab = await run.start();
    await tapPlay(tab);
    await tab.waitGame(1);
    await tab.evaluate(() => {
      const context = document.getElementById("world").getContext("webgl2");
      window.contextLosers = {world: context.getExtension("WEBGL_lose_context")};
      const check = WebGL2RenderingContext.prototype.checkFramebufferStatus;
      WebGL2RenderingContext.prototype.checkFramebufferStatus = function (...values) {
        if (this === context && !window.lostInDraw) {
          window.lostInDraw = true;
          window.contextLosers.world.loseContext();
        }
        return check.apply(this, values);
      };
    });
    await tab.devtools("Emulation.setDeviceMetricsOverride", {width, height, deviceScaleFactor: 3, mobile: true});
    await waitFor("a picture made anew", 10, () => tab.evaluate(() => window.lostInDraw === true));
    await sleep(1000);
    await tab.restoreContext("world");
    await tab.contextBack("world");
    run.check("a context lost while a picture is made anew is told as a loss, and the island shows again",
              await within(10, null, () => tab.showsWorld()));
  }},

  {name: "bindings forgotten", run: async (run) => {
    // The web runtime keeps a copy of the buffers that each context has bound, by name; a lost context's names are
    // let go and given again, and a copy left naming one would be taken for the object given that name next. The
    // copies of the world's context are made to name some of its buffers as it is taken away.
    const tab = await run.start();
    await tapPlay(tab);
    await tab.waitGame(1);
    const copies = ["currentArrayBufferBinding", "currentElementArrayBufferBinding", "currentPixelPackBufferBinding",
                    "currentPixelUnpackBufferBinding"];
    await tab.evaluate((copies) => {
      const context = document.getElementById("world").getContext("webgl2");
      const named = GL.buffers.map((buffer, name) => (buffer ? name : 0)).filter((name) => name > 0);
      copies.forEach((copy, at) => { context[copy] = named[Math.floor((at + 0.5) * named.length / copies.length)]; });
      window.worldCopies = copies.map((copy) => context[copy]);
      window.contextLosers = {world: context.getExtension("WEBGL_lose_context")};
      window.contextLosers.world.loseContext();
    }, copies);
    const forgotten = () => tab.evaluate(() => window.worldCopies.filter((name) => !GL.buffers[name]).length);
    const letGo = await within(10, null, async () => (await forgotten()) > 0);
    const left = await tab.evaluate((copies) => {
      const context = document.getElementById("world").getContext("webgl2");
      return copies.filter((copy) => context[copy] !== 0 && !GL.buffers[context[copy]]);
    }, copies);
    run.check("the runtime's copies of a lost context's bindings name none of the objects let go",
              letGo && left.length === 0, `let go: ${letGo}, left naming one: ${left.join(", ") || "none"}`);
    await tab.restoreContext("world");
    await tab.contextBack("world");
    run.check("and the island shows again", await within(10, null, () => tab.showsWorld()));
  }},

  {name: "runtime checked", run: async (run) => {
    // The renderer relies on tables of the web runtime's graphics library that are no public part of it, and the
    // start checks that they are there: a runtime without one, as another release may be, stops the start, and the
    // page says why.
    const fault = run.expectError(/GL\.getNewId/);
    await run.openProfile(() => {
      let held;
      Object.defineProperty(window, "GL", {configurable: true, get: () => held, set: (value) => {
        held = value;
        delete held.vaos;
      }});
    });
    const tab = await run.openTab();
    const told = await within(120, null, async () => /could not start/.test(await tab.message()));
    run.check("a runtime without the tables that the renderer relies on stops the start, and says why",
              told && fault.seen === 1 && /GL\.getNewId/.test(await tab.message()),
              `told: "${await tab.message()}", logged ${fault.seen} times`);
  }},

  {name: "no storage", run: async (run) => {
    // A browser that gives the page no storage at all, and so holds no saved game, lets the game be played, unsaved,
    // and says so plainly.
    await run.openProfile(denyDatabase);
    const tab = await run.openTab();
    const runs = await within(120, null, () => tab.gameRuns());
    const told = runs && (await within(30, null, async () => /keeps nothing/.test(await tab.notice())));
    await tab.shot("unsaved");
    run.check("without any storage the game starts, and says that it is not saved", runs && told,
              `runs: ${runs}, message: "${await tab.message()}", notice: "${runs ? await tab.notice() : ""}"`);
    await tab.menuShown();
    await tapPlay(tab);
    await tab.waitGame(2);
    run.check("and it plays on", (await tab.gameSeconds()) >= 4);
  }},

  {name: "device scale", run: async (run) => {
    // The device scale changes with no resize of the window, as when the browser zooms or the window moves to another
    // screen: both canvases follow it within a second, the interface's at one pixel a device pixel.
    const tab = await run.start(3);
    await tapPlay(tab);
    await tab.waitGame(1);
    for (const scale of [2, 4]) {
      await tab.devtools("Emulation.setDeviceMetricsOverride",
                           {width, height, deviceScaleFactor: scale, mobile: true});
      const wanted = width * scale;
      const followed = await within(1, null, async () => {
        const fit = await canvasesFit(tab);
        return fit.canvas.width === wanted && fit.world.width <= wanted && fit.square;
      });
      run.check(`from ${scale === 2 ? 3 : 2} to ${scale}, #canvas is ${wanted} pixels wide within a second, and ` +
                "the world's no wider, each as wide for its height as the page shows it", followed,
                JSON.stringify(await canvasesFit(tab)));
      if (scale === 2) {
        await tab.waitGame(1);
        await tab.shot("device-scale-2");
      }
    }
  }},

  {name: "fast display", run: async (run) => {
    // A display of 120 pictures a second, as many phones have, gives the page two pictures for each of the game's
    // frames. One without a new frame would show what the last one did, and is not drawn: the world is drawn about
    // once a frame, on a screen small enough to be drawn that often (the menu's, a quarter of a phone's), and the
    // game keeps its pace.
    const phone = {width: run.width, height: run.height};
    Object.assign(run, {width: Math.round(width / 2), height: Math.round(height / 2)});
    let tab;
    try {
      tab = await run.start(1);
    } finally {
      Object.assign(run, phone);
    }
    await tab.evaluate(() => { window.picturesPerRefresh = 2; });
    await sleep(1500);
    // The game's clock moves by a frame's time in each frame while it runs, as it does in the menu.
    const read = () => tab.evaluate(() => ({now: performance.now(), game: Module.gameSeconds,
                                            drawn: window.worldPictures, offered: window.picturesShown}));
    const first = await read();
    await sleep(8000);
    const last = await read();
    await tab.evaluate(() => { window.picturesPerRefresh = 1; });
    const seconds = (last.now - first.now) / 1000;
    const frames = Math.round((last.game - first.game) * 60);
    const [drawn, offered] = [last.drawn - first.drawn, last.offered - first.offered];
    const perFrame = drawn / Math.max(frames, 1);
    console.log(`fast display: ${drawn} pictures of the world drawn for ${frames} frames in ${seconds.toFixed(1)} s, ` +
                `${perFrame.toFixed(2)} a frame, of ${offered} pictures offered (${(offered / seconds).toFixed(1)} a ` +
                `second)`);
    run.check("on a display of two pictures a frame, no more than 1.05 pictures of the world are drawn a frame",
              frames > 0 && perFrame <= 1.05, `${perFrame.toFixed(2)} a frame`);
    run.check("and the game makes its frames as often", frames / seconds > 40, `${(frames / seconds).toFixed(1)} a second`);
  }},

  {name: "safe area", run: async (run) => {
    // The room that a phone's bars and notch leave may change in play, with no resize of the window: both canvases
    // are fitted to it again at once, so that neither picture is squashed into the new box.
    const tab = await run.start(3);
    await tapPlay(tab);
    await tab.waitGame(1);
    const insets = {top: 47, topMax: 47, bottom: 34, bottomMax: 34, left: 0, leftMax: 0, right: 0, rightMax: 0};
    await tab.devtools("Emulation.setSafeAreaInsetsOverride", {insets});
    const wanted = (height - insets.top - insets.bottom) * 3;
    const fitted = await within(1, null, async () => {
      const fit = await canvasesFit(tab);
      return fit.canvas.height === wanted && fit.square;
    });
    run.check(`with bars of ${insets.top} and ${insets.bottom} pixels shown in play, #canvas is ${wanted} pixels ` +
              "high within a second, and both canvases are as wide for their height as the page shows them", fitted,
              JSON.stringify(await canvasesFit(tab)));
    await tab.waitGame(1);
    await tab.shot("safe-area");
  }},

  {name: "loading", run: async (run) => {
    // The time from opening the page to the menu's first picture, over this machine's own network and over a phone's
    // link, with the program compiled as it arrives and, as before, once it has all arrived. It is timed on the build
    // as it was made, compressed, whatever the scenarios before put in its place.
    run.site.folder = path.resolve(siteFolder);
    const times = {};
    let sent = 0;
    for (const link of ["loopback", "3G"]) {
      for (const compile of ["as it arrives", "after the download"]) {
        await run.openProfile();
        const tab = await run.openTab(null);
        if (link === "3G") {
          await tab.devtools("Network.enable");
          await tab.devtools("Network.emulateNetworkConditions", phoneLink);
        }
        const sentBefore = run.site.sentBytes;
        await tab.page.goto(run.site.address + (compile === "as it arrives" ? "" : "?compile=after-download"));
        await waitFor(`the menu over ${link}, compiled ${compile}`, 120,
                      () => tab.evaluate(() => typeof Module !== "undefined" && !!(Module.scenesShown || {}).Main));
        times[`${link} ${compile}`] = await tab.evaluate(() => Module.scenesShown.Main / 1000);
        sent = run.site.sentBytes - sentBefore;
        // Where the time went, by the page's own marks: what the network took, what the compilation added after the
        // program's last byte, and what the game's start took before the menu's first picture.
        const steps = await tab.evaluate(() => Module.loadedAt || {});
        const at = (step) => (step in steps ? `${(steps[step] / 1000).toFixed(2)} s` : "unknown");
        console.log(`loading over ${link}, compiled ${compile}: the program's last byte at ${at("program")}, ` +
                    `compiled at ${at("compiled")}, the content's last byte at ${at("content")}, the game started ` +
                    `at ${at("started")}, the menu at ${times[`${link} ${compile}`].toFixed(2)} s`);
      }
      console.log(`loading over ${link}: the menu shows ${times[`${link} as it arrives`].toFixed(2)} s after the ` +
                  `page is opened with the program compiled as it arrives, ` +
                  `${times[`${link} after the download`].toFixed(2)} s with it compiled after the download, with ` +
                  `${(sent / 1e6).toFixed(2)} MB from the server`);
    }
    run.check("the menu shows over both links, compiled either way", Object.keys(times).length === 4);
  }},

  {name: "no lock", run: async (run) => {
    // Over plain http on a network the browser gives no lock to keep a second tab off the save: the game starts,
    // and says plainly that nothing does.
    await run.openProfile(() => delete Navigator.prototype.locks);
    const tab = await run.openTab();
    const runs = await within(120, null, () => tab.gameRuns());
    const told = runs && (await within(30, null, async () => /second tab/.test(await tab.notice())));
    run.check("without the browser's lock the game starts, and says that a second tab is not kept off", runs && told,
              `runs: ${runs}, notice: "${runs ? await tab.notice() : ""}"`);
  }},
];

/// Samples the tab while `measure` runs, and prints the functions in which the game's update spends its time, by
/// their own samples, with their share of the update's. The browser samples less often than asked when it is busy,
/// and a sample's gap to the next may be idle time, so samples are counted, not gaps.
async function profiled(tab, measure) {
  const profiler = await tab.page.context().newCDPSession(tab.page);
  await profiler.send("Profiler.enable");
  await profiler.send("Profiler.setSamplingInterval", {interval: 50});
  await profiler.send("Profiler.start");
  const measured = await measure();
  const {profile} = await profiler.send("Profiler.stop");
  fs.writeFileSync(profileFile, JSON.stringify(profile));
  const byId = new Map(profile.nodes.map((node) => [node.id, node]));
  const parentOf = new Map();
  for (const node of profile.nodes) for (const child of node.children || []) parentOf.set(child, node.id);
  const inUpdate = (id) => {
    for (let at = id; at !== undefined; at = parentOf.get(at)) {
      if (/RunFrame/.test(byId.get(at).callFrame.functionName)) return true;
    }
    return false;
  };
  // The page's script, and the passages between it and the program, are told apart from the program's functions.
  const names = new Map();
  let inside = 0;
  let script = 0;
  for (const id of profile.samples) {
    if (!inUpdate(id)) continue;
    const frame = byId.get(id).callFrame;
    const scripted = !frame.url.startsWith("wasm:");
    const name = `${frame.functionName || "(anonymous)"}${scripted ? " [script]" : ""}`;
    names.set(name, (names.get(name) || 0) + 1);
    ++inside;
    if (scripted) ++script;
  }
  console.log(`profile: ${inside} samples in the update, ${(100 * script / Math.max(inside, 1)).toFixed(1)}% of ` +
              "them in the page's script or on the way to it");
  for (const [name, count] of [...names.entries()].sort((a, b) => b[1] - a[1]).slice(0, 30)) {
    console.log(`profile: ${(100 * count / inside).toFixed(1).padStart(5)}%  ${name.slice(0, 150)}`);
  }
  return measured;
}

const figures = [
  {name: "start", run: startGame},
  {name: "figures", needs: ["start"], run: async (run) => {
    /// The mean and slowest update over the next that many frames, as the page measures them: run between its
    /// pictures, as a player gets them, or all in a row within one picture, as the desktop's playtest runs them.
    const tab = game.tab;
    const measure = async (frames, inARow) => {
      await tab.evaluate(([count, row]) => {
        Module.figures = null;
        Module.figuresInARow = row;
        Module.figureFrames = count;
      }, [frames, inARow]);
      const done = await within(600, null, () => tab.evaluate(() => Module.figures !== null));
      return done ? tab.evaluate(() => Module.figures) : null;
    };
    const told = ({frames, meanMs, slowestMs, pictures}) =>
      `${frames} ${meanMs.toFixed(4)} ${slowestMs.toFixed(4)} ${pictures}`;
    await tapPlay(tab);
    await measure(60, false);
    const between = profileFile ? await profiled(tab, () => measure(figureFrames, false))
                                : await measure(figureFrames, false);
    const inARow = await measure(figureFrames, true);
    if (run.check("the page measures the game's update", between !== null && inARow !== null)) {
      console.log(`figures in a row: ${told(inARow)}`);
      console.log(`figures between pictures: ${told(between)}`);
    }
  }},
];

/// Pictures a second and the game's seconds for each real one, at each device scale, with the world held at full
/// resolution (as it was drawn before its scale adapted) and adapting. The machine's load wanders, so the scales are
/// measured in turns, in three rounds, each game open throughout and hidden while the others are measured.
const pictures = [
  {name: "pictures", run: async (run) => {
    const games = [];
    for (const scale of [1, 2, 3]) {
      run.context = null;  // each scale keeps its profile open until the browser closes
      const tab = await run.start(scale);
      await tapPlay(tab);
      await tab.waitGame(1);
      await tab.setHidden(true);
      const measured = () => ({seconds: 0, pictures: 0, game: 0, scale: 1});
      games.push({scale, tab, full: measured(), adapted: measured()});
    }
    const shown = [];
    const read = (tab) => tab.evaluate(() =>
      ({now: performance.now(), game: Module.gameSeconds, pictures: window.picturesShown, scale: Module.sceneScale}));
    for (let round = 1; round <= 3; ++round) {
      for (const {scale, tab, ...modes} of games) {
        await tab.setHidden(false);
        for (const [mode, figures] of Object.entries(modes)) {
          await tab.evaluate((full) => { Module.fullScene = full; }, mode === "full");
          await sleep(1500);
          const first = await read(tab);
          await sleep(pictureSeconds * 1000);
          const last = await read(tab);
          figures.seconds += (last.now - first.now) / 1000;
          figures.pictures += last.pictures - first.pictures;
          figures.game += last.game - first.game;
          figures.scale = last.scale;
        }
        if (round === 3) shown.push(await tab.showsWorld());
        if (round === 3 && scale === 3) await tab.shot("pictures-scale3");
        await tab.setHidden(true);
      }
    }
    const rates = ({seconds, pictures, game}) => ({pictures: pictures / seconds, clock: game / seconds});
    const told = ({pictures, clock}) =>
      `${pictures.toFixed(1)} pictures a second, game clock ${clock.toFixed(2)} of real time`;
    for (const {scale, full, adapted} of games) {
      console.log(`pictures at device scale ${scale}: full resolution ${told(rates(full))}; adapted ` +
                  `${told(rates(adapted))}, the world at ${adapted.scale.toFixed(2)} of full resolution`);
    }
    const [one, ...others] = games;
    for (const {scale, ...modes} of others) {
      const share = (mode, figure) => (rates(modes[mode])[figure] / rates(one[mode])[figure]).toFixed(2);
      console.log(`device scale ${scale} against 1: full resolution pictures ${share("full", "pictures")}, clock ` +
                  `${share("full", "clock")}; adapted pictures ${share("adapted", "pictures")}, clock ` +
                  `${share("adapted", "clock")}`);
    }
    run.check("the page shows pictures at each scale", games.every(({full, adapted}) => full.pictures > 0 &&
                                                                   adapted.pictures > 0));
    // A bound far below what the adapting scale gives, so that only a return of the whole cost of a dense screen
    // trips it, and not a busy machine.
    const adaptedShare = rates(games[2].adapted).pictures / rates(games[0].adapted).pictures;
    run.check("at device scale 3 the adapted world draws at least half the pictures a second of scale 1",
              adaptedShare >= 0.5, `${adaptedShare.toFixed(2)} of them`);
    run.check("the island shows at each scale", shown.length === games.length && shown.every(Boolean));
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
    const now = Date.now();
    await putRecords(tab, [{key: "/save/bannerhold", time: now, mode: 0o40755, contents: null},
                           {key: "/save/bannerhold/save.db", time: now, mode: 0o100644,
                            contents: [...fs.readFileSync(save)]}]);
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

/// The checks that Firefox plays too, in their order: the game's main paths, where another engine may draw, take a
/// touch or keep the save otherwise, the graphics taken away and given back, which each engine does its own way, and
/// the browser killed or closed on the save, whose storage each keeps its own way.
/// The other checks of the page's own work around the game are Chromium's alone.
const inFirefox = ["start", "purchase", "world lost", "lost while hidden", "restored while hidden", "restored at once",
                   "many losses", "both lost for good", "reload", "killed while walking", "killed after hiding",
                   "closed", "stage won"];

const checking = !battle && figureFrames === 0 && pictureSeconds === 0;
const scenarios = chosen(battle ? battlePictures : figureFrames > 0 ? figures : pictureSeconds > 0 ? pictures : checks,
                         only || (checking && browserName === "firefox" ? inFirefox.join(",") : null));
if (rest.includes("--list")) {
  for (const {name, needs = []} of scenarios) console.log(needs.length ? `${name} (needs ${needs.join(", ")})` : name);
  process.exit(0);
}

const browser = await launchBrowser(browserName);
console.log(`browser: ${browserName} ${await browser.version()}`);
const run = new Run({site: await serve(siteFolder), browser, browserName, width, height, scale, shots});
try {
  await run.runAll(scenarios);
} finally {
  await run.close();
}
// What the browser warned the pages of is for the reader: it may be the sign of a change to come.
for (const [warning, times] of browser.warnings ? browser.warnings() : []) {
  console.log(`warned ${times} time${times === 1 ? "" : "s"}: ${warning}`);
}
console.log(`${run.passed} passed, ${run.failed} failed`);
process.exit(run.failed === 0 ? 0 : 1);
