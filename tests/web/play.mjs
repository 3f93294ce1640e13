// Plays the web version in a headless browser at a phone's size, by touch: from the start to the first purchase, the
// same steering as the real window's test. Then it reloads the page and finds the silver and the bought building kept.
// It fails on any error of the page or its log, and ends with its own "N passed, N failed" line.
//
// usage: node play.mjs SITE ROUTE [--size WxH] [--scale N] [--shots DIR] [--figures FRAMES] [--battle "SAVE ..."]
//   ROUTE    "BUTTON_X BUTTON_Y PILE_X PILE_Y PAD_X PAD_Y BUILDING", as scripts/common.sh's first_purchase_route gives
//            it for the same size
//   --shots  saves pictures of the menu, the purchase and the page after the reload in that folder
//   --figures  instead of playing, taps PLAY and lets the stage stand: after 60 frames, measures the game's update over
//              that many and prints the mean and slowest, as "figures: FRAMES MEAN_MS SLOWEST_MS"
//   --profile FILE  with --figures, samples the page with the browser's profiler over that stretch, writes the profile
//              to FILE (for the browser's developer tools) and prints the functions that take the game's update's time
//   --battle  instead of the checks, takes the pictures alone, into --shots: the menu and the first purchase, and then
//             a battle, played from a saved game: "SAVE PAD_X PAD_Y WALK_FRAMES PUSH", where SAVE is a save.db that
//             stands at the start of a stage with an army; the hero walks up the screen for that many frames, with
//             the stick pushed PUSH pixels, to the attack pad, which is tapped where it shows (from the bottom left),
//             and then follows his army. scripts/web-screenshots prepares it.

import {execFileSync} from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import {chromium} from "playwright-core";

const usage = "usage: node play.mjs SITE ROUTE [--size WxH] [--scale N] [--shots DIR] [--figures FRAMES]";
const [site, route, ...rest] = process.argv.slice(2);
if (!site || !route) throw new Error(usage);
const option = (name, fallback) => {
  const at = rest.indexOf(name);
  return at >= 0 ? rest[at + 1] : fallback;
};
const [width, height] = option("--size", "390x844").split("x").map(Number);
const scale = Number(option("--scale", "2"));
const shots = option("--shots", null);
const figureFrames = Number(option("--figures", "0"));
const battle = option("--battle", null);
const profileFile = option("--profile", null);
const [buttonX, buttonY, pileX, pileY, padX, padY] = route.split(" ").map(Number);
const building = route.split(" ")[6];

const types = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".png": "image/png",
               ".webmanifest": "application/manifest+json", ".data": "application/octet-stream"};

/// Serves the site's folder on 127.0.0.1, on a port of the system's choosing, and lets the browser keep each answer
/// for ten minutes, as web hosts commonly do. A file with a gzipped copy beside it goes as that copy to a browser that
/// accepts gzip; `sentBytes` counts what went. The page is isolated from other sites, as a browser's clock is fine
/// enough to time a frame only there. `/served` answers how many times it has been asked.
function serve(folder) {
  let asked = 0;
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const headers = {"Cache-Control": "max-age=600", "Cross-Origin-Opener-Policy": "same-origin",
                     "Cross-Origin-Embedder-Policy": "require-corp"};
    if (name === "/served") {
      response.writeHead(200, {...headers, "Content-Type": "text/plain"}).end(String(++asked));
      return;
    }
    const file = path.join(folder, name.endsWith("/") ? name + "index.html" : name);
    const inside = !path.relative(folder, file).startsWith("..");
    if (!inside || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const gzipped = /\bgzip\b/.test(request.headers["accept-encoding"] || "") && fs.existsSync(`${file}.gz`);
    const sent = gzipped ? `${file}.gz` : file;
    const size = fs.statSync(sent).size;
    server.sentBytes += size;
    response.writeHead(200, {...headers, "Content-Type": types[path.extname(file)] || "application/octet-stream",
                             "Content-Length": size, "Vary": "Accept-Encoding",
                             ...(gzipped ? {"Content-Encoding": "gzip"} : {})});
    fs.createReadStream(sent).pipe(response);
  });
  server.sentBytes = 0;
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

/// The browser on the PATH, as the system's packages put it there.
function findChromium() {
  for (const folder of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const file = path.join(folder, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {
        // not here
      }
    }
  }
  throw new Error("No chromium on the PATH.");
}

const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));
let passed = 0;
let failed = 0;
const problems = [];

function check(name, holds, detail = "") {
  if (holds) {
    ++passed;
    console.log(`ok: ${name}`);
  } else {
    ++failed;
    console.log(`FAILED: ${name}${detail ? ": " + detail : ""}`);
  }
  return holds;
}

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "bannerhold-browser-"));
const server = await serve(path.resolve(site));
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: findChromium(),
  headless: true,
  // WebGL 2 drawn in software, and no traffic but to the page's own server.
  args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-features=Translate",
         ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [])],
});

try {
  let refusalsTold = 0;
  let context = null;
  let page = null;
  let touch = null;
  /// A fresh browser profile, with nothing saved, and the page in it.
  async function openProfile() {
    if (context) await context.close();
    context = await browser.newContext({
      viewport: {width, height}, deviceScaleFactor: scale, hasTouch: true, isMobile: true,
    });
    page = await context.newPage();
    page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
    page.on("console", (message) => {
      // The browser asks for an icon for a page of plain text, which the site has none of.
      const iconAsked = /\/favicon\.ico$/.test(message.location().url || "");
      if (message.type() === "error" && !iconAsked) problems.push(`logged: ${message.text()}`);
      if (/refused to keep the saved game/.test(message.text())) ++refusalsTold;
    });
    touch = await context.newCDPSession(page);
    await context.addInitScript(() => {
      // A page that the test hides gets no pictures, not even one asked for before it was hidden, as in a browser.
      const ask = window.requestAnimationFrame.bind(window);
      const hidden = Object.getOwnPropertyDescriptor(Document.prototype, "hidden").get;
      const state = Object.getOwnPropertyDescriptor(Document.prototype, "visibilityState").get;
      window.pageHidden = false;
      window.heldPictures = [];
      window.requestAnimationFrame = (draw) =>
        ask((time) => (window.pageHidden ? window.heldPictures.push(draw) : draw(time)));
      Object.defineProperty(document, "hidden", {get: () => window.pageHidden || hidden.call(document)});
      Object.defineProperty(document, "visibilityState", {
        get: () => (window.pageHidden ? "hidden" : state.call(document)),
      });

      /// What the browser's storage holds of the save folder, read from its database as the page left it.
      Object.defineProperty(window, "storedFiles", {value: () => new Promise((resolve, reject) => {
        const opening = indexedDB.open("/save");
        opening.onerror = () => reject(opening.error);
        opening.onsuccess = () => {
          const database = opening.result;
          const store = database.transaction("FILE_DATA").objectStore("FILE_DATA");
          const keys = store.getAllKeys();
          const values = store.getAll();
          values.onsuccess = () => {
            database.close();
            resolve(new Map(keys.result.map((key, at) => [key, values.result[at].contents || null])));
          };
          values.onerror = () => reject(values.error);
        };
      })});
    });
  }
  const finger = (type, x, y) =>
    touch.send("Input.dispatchTouchEvent", {type, touchPoints: type === "touchEnd" ? [] : [{x, y, id: 1}]});

  /// The saved value of one component of a key, or 0; read from the page's own file of the store.
  const saved = (key, component) => savedIn(page, key, component);
  async function savedIn(tab, key, component) {
    const files = await tab.evaluate(() => {
      const folder = "/save/bannerhold";
      if (!Module.FS || !Module.FS.analyzePath(folder).exists) return {};
      const found = {};
      for (const name of Module.FS.readdir(folder)) {
        if (!name.startsWith("save.db")) continue;
        const bytes = Module.FS.readFile(`${folder}/${name}`);
        let text = "";
        for (let at = 0; at < bytes.length; at += 0x8000) text += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
        found[name] = btoa(text);
      }
      return found;
    });
    if (!files["save.db"]) return 0;
    const copy = fs.mkdtempSync(path.join(scratch, "save-"));
    for (const [name, text] of Object.entries(files)) fs.writeFileSync(path.join(copy, name), Buffer.from(text, "base64"));
    const query = `SELECT json_extract(value, '$."${component}Component"') FROM store WHERE key = '${key}'`;
    try {
      return Number(execFileSync("sqlite3", [path.join(copy, "save.db"), query], {encoding: "utf8"}).trim()) || 0;
    } catch {
      return 0;
    } finally {
      fs.rmSync(copy, {recursive: true, force: true});
    }
  }
  /// The files under the save folder whose copy in the browser's storage is not what memory holds.
  const storedDiffers = (tab = page) => tab.evaluate(async () => {
    const stored = await storedFiles();
    const differs = [];
    for (const check = ["/save"]; check.length > 0;) {
      const at = check.pop();
      for (const name of Module.FS.readdir(at)) {
        if (name === "." || name === "..") continue;
        const file = `${at}/${name}`;
        if (Module.FS.isDir(Module.FS.stat(file).mode)) {
          check.push(file);
          if (!stored.has(file)) differs.push(file);
        } else {
          const bytes = Module.FS.readFile(file);
          const kept = stored.get(file);
          if (!kept || kept.length !== bytes.length || kept.some((byte, at) => byte !== bytes[at])) differs.push(file);
        }
        stored.delete(file);
      }
    }
    return differs.concat([...stored.keys()].map((file) => `${file} (not in memory)`));
  });
  /// Hides or shows the page as a browser does: it says so, and holds back its pictures while hidden.
  const setHidden = (hidden, tab = page) => tab.evaluate((hidden) => {
    window.pageHidden = hidden;
    document.dispatchEvent(new Event("visibilitychange"));
    if (!hidden) for (const draw of window.heldPictures.splice(0)) window.requestAnimationFrame(draw);
  }, hidden);
  const hasSilver = async () => (await saved("playerData", "Core.UserData.UserDataSilver")) > 0;
  const hasBought = async () => (await saved(building, "BuildPurchased")) === 1;
  const isPaying = async () => (await saved(building, "CurrentCurrency")) > 0 || (await hasBought());

  /// Pushes the stick that way for about a metre, and lets go, as the hero pays only while he stands.
  async function stride(right, up) {
    await finger("touchStart", width / 2, height / 2);
    await sleep(300);
    await finger("touchMove", width / 2 + right, height / 2 - up);
    await sleep(600);
    await finger("touchEnd");
    await sleep(600);
  }

  /// Repeats the move until the condition holds, for at most that many seconds.
  async function within(seconds, move, condition) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      if (move) await move();
      if (await condition()) return true;
      if (!move) await sleep(200);
    }
    return false;
  }
  const shot = async (name) => shots && page.screenshot({path: path.join(shots, `${name}.png`)});
  const gameRuns = () => page.evaluate(() => typeof Module !== "undefined" && Module.calledRun === true);

  /// Opens the game in a fresh profile, and waits for its menu. The first time, says how long the menu took to show
  /// and how much the server sent meanwhile.
  let loadingTold = false;
  async function start() {
    await openProfile();
    const sentBefore = server.sentBytes;
    await page.goto(address);
    if (!(await within(120, null, gameRuns))) return false;
    const menuMs = await within(60, null, () => page.evaluate(() => !!(Module.scenesShown || {}).Main)) &&
      (await page.evaluate(() => Module.scenesShown.Main));
    if (menuMs && !loadingTold) {
      loadingTold = true;
      console.log(`loading: the menu shows ${(menuMs / 1000).toFixed(2)} s after the page is opened, with ` +
                  `${((server.sentBytes - sentBefore) / 1e6).toFixed(2)} MB from the server`);
    }
    // The boot's frames load the menu; the store's file appears with them.
    await within(60, null, () => page.evaluate(() => Module.FS.analyzePath("/save/bannerhold/save.db").exists));
    await sleep(2000);
    await menuShown();
    return true;
  }
  /// The menu stands two seconds of the game's time after the boot, as on the desktop.
  const menuShown = () => within(60, null, () => page.evaluate(() => Module.gameSeconds >= 2));
  check("the page loads and the game starts", await start());
  await shot("menu");

  /// The mean and slowest update over the next that many frames, as the page measures them.
  async function measure(frames) {
    await page.evaluate((count) => { Module.figures = null; Module.figureFrames = count; }, frames);
    const done = await within(600, null, () => page.evaluate(() => Module.figures !== null));
    return done ? page.evaluate(() => Module.figures) : null;
  }

  /// Samples the page while the game measures that many frames, and prints the functions in which its update spends
  /// its time, by their own samples, with their share of the update's. The browser samples less often than asked when
  /// it is busy, and a sample's gap to the next may be idle time, so samples are counted, not gaps.
  async function profileUpdate(frames) {
    const profiler = await context.newCDPSession(page);
    await profiler.send("Profiler.enable");
    await profiler.send("Profiler.setSamplingInterval", {interval: 50});
    await profiler.send("Profiler.start");
    const figures = await measure(frames);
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
    return figures;
  }

  const play = async () => {
    await finger("touchStart", buttonX, height - buttonY);
    await sleep(150);
    await finger("touchEnd");
    await sleep(300);
    await stride(pileX, pileY);
  };
  /// The finger steers blind, so a stall of the browser can make it miss: a miss is played again from the start in a
  /// fresh profile, up to three times. An error on the page is never forgiven.
  async function playToPurchase() {
    const goal = "by touch, PLAY starts the stage and the hero gathers silver and buys the building";
    let reached = "nothing";
    for (let attempt = 1; attempt <= 3; ++attempt) {
      if (attempt > 1 && !(await start())) break;
      reached = "nothing";
      if (await within(90, play, hasSilver)) reached = "the silver";
      if (reached !== "nothing" && (await within(90, () => stride(padX, padY), isPaying))) reached = "the building";
      if (reached === "the building" && (await within(60, null, hasBought))) {
        return check(`${goal} (attempt ${attempt})`, true);
      }
      console.log(`attempt ${attempt} reached ${reached} and no further`);
    }
    return check(goal, false, `the last attempt reached ${reached}`);
  }

  /// Pushes the stick up the screen for that many of the game's frames, however fast the browser runs them.
  async function walkUp(frames, push) {
    const start = await page.evaluate(() => Module.gameSeconds);
    await finger("touchStart", width / 2, height / 2);
    await sleep(100);
    await finger("touchMove", width / 2, height / 2 - push);
    await within(120, null, () => page.evaluate((until) => Module.gameSeconds >= until, start + frames / 60));
    await finger("touchEnd");
  }
  /// Waits for that many seconds of the game's time.
  async function waitGame(seconds) {
    const start = await page.evaluate(() => Module.gameSeconds);
    await within(120, null, () => page.evaluate((until) => Module.gameSeconds >= until, start + seconds));
  }

  if (battle) {
    const [save, battlePadX, battlePadY, walk, push] = battle.split(" ");
    if (await playToPurchase()) await shot("purchase");
    // The saved game goes into the browser's storage from another page of the site, as the game's page would have
    // left it, before the game's page opens on it.
    await openProfile();
    await page.goto(address + "served");
    await page.evaluate((bytes) => new Promise((resolve, reject) => {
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
    await page.goto(address);
    check("the game starts on the prepared save", await within(120, null, gameRuns));
    await menuShown();
    await finger("touchStart", buttonX, height - buttonY);
    await sleep(150);
    await finger("touchEnd");
    await waitGame(1);
    await walkUp(Number(walk), Number(push));
    await waitGame(230 / 60);
    await finger("touchStart", Number(battlePadX), height - Number(battlePadY));
    await sleep(150);
    await finger("touchEnd");
    await waitGame(1);
    await walkUp(220, Number(push));
    await waitGame(2.5);
    await shot("battle");
  } else if (figureFrames > 0) {
    await finger("touchStart", buttonX, height - buttonY);
    await sleep(150);
    await finger("touchEnd");
    await measure(60);
    const figures = profileFile ? await profileUpdate(figureFrames) : await measure(figureFrames);
    if (check("the page measures the game's update", figures !== null)) {
      console.log(`figures: ${figures.frames} ${figures.meanMs.toFixed(4)} ${figures.slowestMs.toFixed(4)}`);
    }
  } else if (await playToPurchase()) {
    const written = await page.evaluate(() => Module.savesWritten);
    await sleep(1500);
    const silver = await saved("playerData", "Core.UserData.UserDataSilver");
    await shot("purchase");

    // Every change reaches the browser's storage within a few pictures, even a second change in the same second,
    // and a file that goes from the folder goes from there too. A file of its own stands for the game's.
    const probe = "/save/bannerhold/probe";
    const probeKept = (text) => page.evaluate(async ([file, want]) => {
      const files = await storedFiles();
      const kept = files.get(file);
      return want === null ? !files.has(file) : !!kept && new TextDecoder().decode(kept) === want;
    }, [probe, text]);
    let copiedEach = true;
    for (let round = 1; round <= 3 && copiedEach; ++round) {
      // The second change follows the end of the write that took the first, at once.
      copiedEach = await page.evaluate(([file, text]) => {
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
      copiedEach = copiedEach && (await within(1, null, () => probeKept(`round ${round}, again`)));
    }
    await page.evaluate((file) => Module.FS.unlink(file), probe);
    const removed = await within(1, null, () => probeKept(null));
    const whole = await within(10, null, async () => (await storedDiffers()).length === 0);
    check("each change of the save folder is in the browser's storage within a second, and a removal too",
          copiedEach && removed && whole,
          `changes: ${copiedEach}, removal: ${removed}, differing: ${(await storedDiffers()).join(" ")}`);

    // A write that the browser refuses is told once and tried again until the browser takes it. A full store may
    // refuse the whole transaction as it commits, with each request done: here, the first request's success ends it.
    await page.evaluate(() => {
      const put = IDBObjectStore.prototype.put;
      Module.restoreWrites = () => { IDBObjectStore.prototype.put = put; };
      IDBObjectStore.prototype.put = function (...values) {
        const request = put.apply(this, values);
        request.addEventListener("success", () => this.transaction.abort());
        return request;
      };
      Module.FS.writeFile("/save/bannerhold/probe", "refused");
    });
    const told = await within(10, null, async () => refusalsTold > 0);
    await sleep(2000);
    const afterRefusal = await page.evaluate(() => { Module.restoreWrites(); return Module.savesWritten; });
    const retried = await within(10, null, () => page.evaluate((before) => Module.savesWritten > before, afterRefusal));
    await page.evaluate(() => Module.FS.unlink("/save/bannerhold/probe"));
    check("a refused write is told once, and made when the browser takes it again",
          told && refusalsTold === 1 && retried, `told ${refusalsTold} times, written again: ${retried}`);

    // Hidden, the page gets no pictures, as a browser does for a tab in the background, and the game pauses as a
    // minimised window does: its time stands, its sound stops, and the save is copied. Shown, it goes on.
    const sounds = () => page.evaluate(() => {
      const states = Object.values(AL.currentCtx.sources).map((source) => source.state);
      return {playing: states.filter((state) => state === 0x1012).length, paused: states.filter((state) => state === 0x1013).length};
    });
    const soundsBefore = await sounds();
    await page.evaluate(() => Module.FS.writeFile("/save/bannerhold/probe", "hidden"));
    await setHidden(true);
    const hiddenAt = await page.evaluate(() => Module.gameSeconds);
    const copiedHidden = await within(3, null, () => probeKept("hidden"));
    await sleep(2000);
    const hiddenLater = await page.evaluate(() => Module.gameSeconds);
    const soundsHidden = await sounds();
    await setHidden(false);
    await sleep(2000);
    const shownLater = await page.evaluate(() => Module.gameSeconds);
    const soundsShown = await sounds();
    await page.evaluate(() => Module.FS.unlink("/save/bannerhold/probe"));
    check("a hidden page's game stands, silent, with its save copied, and goes on when shown",
          soundsBefore.playing > 0 && hiddenLater === hiddenAt && copiedHidden && soundsHidden.playing === 0 &&
            shownLater > hiddenLater + 1 && soundsShown.playing > 0,
          JSON.stringify({soundsBefore, hiddenAt, hiddenLater, copiedHidden, soundsHidden, shownLater, soundsShown}));

    // The browser may take the sound away, as a phone does for a call; the next touch brings it back.
    const soundState = () => page.evaluate(() => AL.currentCtx.audioCtx.state);
    await page.evaluate(() => AL.currentCtx.audioCtx.suspend());
    const taken = await soundState();
    await finger("touchStart", width / 2, height / 2);
    await sleep(100);
    await finger("touchEnd");
    const back = await within(3, null, async () => (await soundState()) === "running");
    check("sound taken away by the browser comes back with the next touch", taken === "suspended" && back,
          `${taken}, then ${await soundState()}`);

    // What the browser keeps must be there after a reload: the page writes it after the frame that saved it.
    await within(10, null, () => page.evaluate((before) => Module.savesWritten > before, written));
    await page.reload();
    check("the reloaded page starts the game again", await within(120, null, gameRuns));
    const silverNow = await saved("playerData", "Core.UserData.UserDataSilver");
    check("the silver and the bought building are kept", silverNow === silver && (await hasBought()),
          `silver ${silver} before and ${silverNow} after, bought ${await saved(building, "BuildPurchased")}`);
    await sleep(3000);
    await shot("reloaded");

    // Once loaded, the page keeps a copy of its files and starts again without a network.
    const copied = await page.evaluate(() => Promise.race([
      navigator.serviceWorker.ready.then(() => true), new Promise((resolve) => setTimeout(() => resolve(false), 30000)),
    ]));
    await context.setOffline(true);
    await page.reload().catch(() => null);
    check("without a network, the page starts the game again from its copy",
          copied && (await within(120, null, gameRuns)), copied ? "" : "no copy was made");
    await context.setOffline(false);

    // On the network, the page's files are asked of the server each time, not of a copy the browser kept, so that a
    // new version of the game is what a reload brings.
    const servedTwice = await page.evaluate(async () => {
      const first = await (await fetch("served")).text();
      const second = await (await fetch("served")).text();
      return [!!navigator.serviceWorker.controller, first, second];
    });
    check("with its copy kept, the page still takes its files from the server", servedTwice[0] &&
          servedTwice[1] !== servedTwice[2], `controlled: ${servedTwice[0]}, answers ${servedTwice.slice(1)}`);

    // A second tab would write over the first one's progress, so it waits and says why.
    const second = await context.newPage();
    second.on("pageerror", (error) => problems.push(`second tab's page error: ${error.message}`));
    await second.goto(address);
    await sleep(5000);
    const refused = await second.evaluate(() => ({
      started: Module.calledRun === true, message: document.getElementById("message").textContent,
    }));
    check("a second tab does not start on the same save", !refused.started && /already open/.test(refused.message),
          JSON.stringify(refused));
    // Nor does it write its own copy over the first tab's progress, when it is hidden or closed.
    await page.evaluate(() => Module.FS.writeFile("/save/bannerhold/probe", "after the second tab opened"));
    const firstKept = await within(3, null, async () => (await storedDiffers()).length === 0);
    await setHidden(true, second);
    await sleep(1000);
    await setHidden(false, second);
    await sleep(1000);
    const overwritten = await storedDiffers();
    await page.evaluate(() => Module.FS.unlink("/save/bannerhold/probe"));
    check("a second tab leaves the first one's save alone", firstKept && overwritten.length === 0,
          `kept by the first: ${firstKept}, differing after the second was hidden: ${overwritten.join(" ")}`);

    // Closed in the middle of the stage, the first tab leaves the game to the second, with the progress kept.
    await page.close();
    await second.reload();
    const secondRuns = () => second.evaluate(() => typeof Module !== "undefined" && Module.calledRun === true);
    check("once the first tab is closed mid-stage, the second starts with the building bought",
          (await within(120, null, secondRuns)) && (await savedIn(second, building, "BuildPurchased")) === 1);
    await second.close();

    // A saved game that the browser cannot read is not replaced by a new one: the page says so and does not start.
    await openProfile();
    await page.addInitScript(() => {
      IDBFactory.prototype.open = () => {
        throw new DOMException("The storage is not available.", "UnknownError");
      };
    });
    await page.goto(address);
    const unreadable = () => page.evaluate(() => /could not be read/.test(document.getElementById("message").textContent));
    const toldUnreadable = await within(120, null, unreadable);
    const startedAnyway = await page.evaluate(() => Module.calledRun === true);
    check("an unreadable save stops the start, and says why", toldUnreadable && !startedAnyway,
          `told: ${toldUnreadable}, started: ${startedAnyway}`);
  }
  check("no error on the page or in its log", problems.length === 0, problems.slice(0, 5).join("; "));
} catch (error) {
  check("the test runs to its end", false, error.stack || String(error));
} finally {
  await browser.close();
  server.close();
  fs.rmSync(scratch, {recursive: true, force: true});
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
