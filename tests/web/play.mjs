// Plays the web version in a headless browser at a phone's size, by touch: from the start to the first purchase, the
// same steering as the real window's test. Then it reloads the page and finds the silver and the bought building kept.
// It fails on any error of the page or its log, and ends with its own "N passed, N failed" line.
//
// usage: node play.mjs SITE ROUTE [--size WxH] [--scale N] [--shots DIR] [--figures FRAMES]
//   ROUTE    "BUTTON_X BUTTON_Y PILE_X PILE_Y PAD_X PAD_Y BUILDING", as scripts/common.sh's first_purchase_route gives
//            it for the same size
//   --shots  saves pictures of the menu, the purchase and the page after the reload in that folder
//   --figures  instead of playing, taps PLAY and lets the stage stand: after 60 frames, measures the game's update over
//              that many and prints the mean and slowest, as "figures: FRAMES MEAN_MS SLOWEST_MS"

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
const [buttonX, buttonY, pileX, pileY, padX, padY] = route.split(" ").map(Number);
const building = route.split(" ")[6];

const types = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".png": "image/png",
               ".webmanifest": "application/manifest+json", ".data": "application/octet-stream"};

/// Serves the site's folder on 127.0.0.1, on a port of the system's choosing.
function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const file = path.join(folder, name.endsWith("/") ? name + "index.html" : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {"Content-Type": types[path.extname(file)] || "application/octet-stream"});
    fs.createReadStream(file).pipe(response);
  });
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
      if (message.type() === "error") problems.push(`logged: ${message.text()}`);
      if (/refused to keep the saved game/.test(message.text())) ++refusalsTold;
    });
    touch = await context.newCDPSession(page);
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

  /// Opens the game in a fresh profile, and waits for its menu.
  async function start() {
    await openProfile();
    await page.goto(address);
    if (!(await within(120, null, gameRuns))) return false;
    // The boot's frames load the menu; the store's file appears with them.
    await within(60, null, () => page.evaluate(() => Module.FS.analyzePath("/save/bannerhold/save.db").exists));
    await sleep(2000);
    return true;
  }
  check("the page loads and the game starts", await start());
  await shot("menu");

  /// The mean and slowest update over the next that many frames, as the page measures them.
  async function measure(frames) {
    await page.evaluate((count) => { Module.figures = null; Module.figureFrames = count; }, frames);
    const done = await within(600, null, () => page.evaluate(() => Module.figures !== null));
    return done ? page.evaluate(() => Module.figures) : null;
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

  if (figureFrames > 0) {
    await finger("touchStart", buttonX, height - buttonY);
    await sleep(150);
    await finger("touchEnd");
    await measure(60);
    const figures = await measure(figureFrames);
    if (check("the page measures the game's update", figures !== null)) {
      console.log(`figures: ${figures.frames} ${figures.meanMs.toFixed(4)} ${figures.slowestMs.toFixed(4)}`);
    }
  } else if (await playToPurchase()) {
    const written = await page.evaluate(() => Module.savesWritten);
    await sleep(1500);
    const silver = await saved("playerData", "Core.UserData.UserDataSilver");
    await shot("purchase");

    // A write that the browser refuses, as when the site's storage is full, is told once and tried again until the
    // browser takes it.
    await page.evaluate(() => {
      const write = Module.FS.syncfs;
      Module.restoreWrites = () => { Module.FS.syncfs = write; };
      Module.FS.syncfs = (populate, done) => done(new Error("The quota has been exceeded."));
      Module.keepSaves();
    });
    const told = await within(10, null, async () => refusalsTold > 0);
    await sleep(2000);
    const afterRefusal = await page.evaluate(() => { Module.restoreWrites(); return Module.savesWritten; });
    const retried = await within(10, null, () => page.evaluate((before) => Module.savesWritten > before, afterRefusal));
    check("a refused write is told once, and made when the browser takes it again",
          told && refusalsTold === 1 && retried, `told ${refusalsTold} times, written again: ${retried}`);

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

    // Closed in the middle of the stage, the first tab leaves the game to the second, with the progress kept.
    await page.close();
    await second.reload();
    const secondRuns = () => second.evaluate(() => typeof Module !== "undefined" && Module.calledRun === true);
    check("once the first tab is closed mid-stage, the second starts with the building bought",
          (await within(120, null, secondRuns)) && (await savedIn(second, building, "BuildPurchased")) === 1);
    await second.close();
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
