// What the browser test's scenarios stand on: the site served on 127.0.0.1, a headless browser, profiles and tabs
// with the page's own probes, touches, waits on the game's clock and the browser's storage, and the scenarios' runner,
// which names the scenario and the wait that failed.

import {execFileSync} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import {chromium} from "playwright-core";
import {answerFor, serve as serveSite} from "../../web/serve.mjs";
import {launchFirefox} from "./firefox.mjs";
import {findOnPath} from "./on_path.mjs";

const web = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../../web");

/// What the page's saves take of the compiler's IndexedDB file system, as `web/idbfs.js` names it: the database's
/// `store`, its `version` and its `index`, for the checks that read or make that database themselves.
export const idbfs = JSON.parse(/^\/\/ idbfs: (.*)$/m.exec(fs.readFileSync(path.join(web, "idbfs.js"), "utf8"))[1]);

export const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

/// The pixels of a PNG of 8-bit colour, with or without alpha, as the browser's screenshots are: {width, height, at},
/// where at(x, y) gives [red, green, blue].
export function readPng(bytes) {
  let width = 0, height = 0, channels = 0;
  const packed = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString("latin1", at + 4, at + 8);
    const data = bytes.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0 || (data[9] !== 2 && data[9] !== 6)) throw new Error("an unexpected PNG");
      channels = data[9] === 6 ? 4 : 3;
    }
    if (type === "IDAT") packed.push(data);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(packed));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? pixels[y * stride + i - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const corner = y > 0 && i >= channels ? pixels[(y - 1) * stride + i - channels] : 0;
      const guess = left + up - corner;
      const nearest = Math.abs(guess - left) <= Math.abs(guess - up) && Math.abs(guess - left) <= Math.abs(guess - corner)
        ? left : Math.abs(guess - up) <= Math.abs(guess - corner) ? up : corner;
      const base = [0, left, up, (left + up) >> 1, nearest][filter];
      pixels[y * stride + i] = (line[i] + base) & 255;
    }
  }
  return {width, height, at: (x, y) => [...pixels.subarray((y * width + x) * channels, (y * width + x) * channels + 3)]};
}

/// The share of the middle of a picture, where the interface leaves the island to be seen, that is ground, lit: more
/// green than blue, and far from black.
export function groundShare(picture) {
  let ground = 0, all = 0;
  for (let y = Math.floor(picture.height * 0.35); y < picture.height * 0.65; y += 4) {
    for (let x = Math.floor(picture.width * 0.25); x < picture.width * 0.75; x += 4) {
      const [red, green, blue] = picture.at(x, y);
      if (green > blue && red + green + blue > 120) ++ground;
      ++all;
    }
  }
  return ground / all;
}

/// Serves the site's folder on 127.0.0.1, on a port of the system's choosing, with the server that players use
/// (`web/serve.mjs`): `site.sentBytes` counts what went, and `site.folder` may be changed to serve another build from
/// the same address. Besides, `/served` answers how many times it has been asked, and with `site.cutAt` set to a
/// path, the network is cut halfway through that file's next answer, even one that would have had no body: the
/// connection drops, and so does every one after, while `site.down` holds.
export async function serve(folder) {
  let asked = 0;
  const site = await serveSite(folder);
  Object.assign(site, {cutAt: null, down: false});
  site.intercept = (name, request, response) => {
    if (site.down) {
      request.socket.destroy();
      return true;
    }
    if (name === "/served") {
      response.writeHead(200, {"Content-Type": "text/plain"}).end(String(++asked));
      return true;
    }
    const answer = site.cutAt === name ? answerFor(site, request) : null;
    if (!answer) return false;
    const bytes = fs.readFileSync(answer.sent);
    site.cutAt = null;
    site.down = true;
    site.sentBytes += bytes.length;
    response.writeHead(200, answer.headers);
    response.write(bytes.subarray(0, bytes.length >> 1), () => response.socket.destroy());
    return true;
  };
  return site;
}

/// The browser that the scenarios play in: Chromium, or Firefox, by name.
export async function launchBrowser(name = "chromium") {
  if (name === "firefox") return launchFirefox();
  if (name !== "chromium") throw new Error(`No browser "${name}": the test plays in chromium or firefox.`);
  return chromium.launch(chromiumOptions());
}

/// How Chromium is launched.
function chromiumOptions() {
  return {
    executablePath: findOnPath(["chromium", "chromium-browser"]),
    headless: true,
    // WebGL 2 drawn in software, and no traffic but to the page's own server.
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-features=Translate",
           ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [])],
  };
}

/// A browser of its own on a profile kept in a folder, which outlives it, as a phone's browser keeps its profile: it is
/// launched, and then closed as a player closes it or killed as a phone's system kills a browser in the background,
/// and launched again on the same profile. Its pages get the page's probes, and, launched `holding`, are given no
/// picture until the scenario lets them go, so that the game stands where its start leaves it.
export class KeptProfile {
  constructor(run) {
    this.run = run;
    this.folder = fs.mkdtempSync(path.join(run.scratch, "profile-"));
    this.browser = null;
  }

  async launch({holding = false} = {}) {
    const {run} = this;
    const screen = {viewport: {width: run.width, height: run.height}, deviceScaleFactor: run.scale, hasTouch: true,
                    isMobile: true};
    if (run.browserName === "firefox") {
      this.browser = await launchFirefox(this.folder);
      this.browser.watch((problem) => run.problems.push(problem));
      this.context = this.browser.keptContext(screen);
    } else {
      this.context = await chromium.launchPersistentContext(this.folder, {...chromiumOptions(), ...screen});
      // The library runs the browser as a child of this process; its first process is the one to kill, and the
      // others end with it.
      this.pid = childrenOnProfile(this.folder);
    }
    await this.context.addInitScript(pageProbes, idbfs);
    if (holding) await this.context.addInitScript(() => { window.picturesHeld = true; });
  }

  /// The game's page in a new tab, or the page at `address`, its pictures held back if the profile was launched so.
  openTab(address = this.run.site.address) {
    return this.run.openTab(address, this.context);
  }

  /// Ends the browser at once, its first process and every one under it, as a phone's system ends an app: no page hears
  /// of it, and what it has not written is lost. The next launch waits until none of them is left, as a phone's next
  /// start of the app comes after them: one still ending could write to the profile, or hold it, under the browser
  /// launched again. The crash reporters that each browser starts outside that tree keep their files elsewhere, and
  /// end with the browser.
  async kill() {
    const firefox = this.run.browserName === "firefox";
    const closed = firefox ? null : new Promise((resolve) => this.context.once("close", resolve));
    const processes = processTree(firefox ? this.browser.pid : this.pid);
    for (const pid of processes) {
      try {
        process.kill(pid, "SIGKILL");
      } catch {
        // One that ended meanwhile.
      }
    }
    await waitFor("every process of the killed browser to end", 30, () => processes.every((pid) => !running(pid)));
    if (firefox) this.browser.stopDisplay();
    else await closed;
    this.browser = this.context = null;
  }

  /// Closes the browser as a player does.
  async close() {
    if (!this.context) return;
    if (this.browser) await this.browser.close();
    else await this.context.close();
    this.browser = this.context = null;
  }
}

/// The process and every process under it, by their ids, as the system lists them now.
function processTree(root) {
  const children = new Map();
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const parent = Number(/^PPid:\s*(\d+)/m.exec(fs.readFileSync(`/proc/${entry}/status`, "utf8"))[1]);
      children.set(parent, [...(children.get(parent) || []), Number(entry)]);
    } catch {
      // A process that ended meanwhile.
    }
  }
  const tree = [];
  for (const pending = [root]; pending.length > 0;) {
    const pid = pending.pop();
    tree.push(pid);
    pending.push(...(children.get(pid) || []));
  }
  return tree;
}

/// Whether the process runs still: one that has ended but that its parent has not yet waited for does not.
function running(pid) {
  try {
    return !/^\d+ \(.*\) Z/s.test(fs.readFileSync(`/proc/${pid}/stat`, "utf8"));
  } catch {
    return false;
  }
}

/// The first process of a browser that this process started on that profile folder.
function childrenOnProfile(folder) {
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const status = fs.readFileSync(`/proc/${entry}/status`, "utf8");
      if (Number(/^PPid:\s*(\d+)/m.exec(status)[1]) !== process.pid) continue;
      const line = fs.readFileSync(`/proc/${entry}/cmdline`, "utf8").split("\0");
      if (line.some((word) => word === `--user-data-dir=${folder}`)) return Number(entry);
    } catch {
      // A process that ended meanwhile.
    }
  }
  throw new Error(`No browser was found on the profile ${folder}`);
}

/// Touches of one finger on a page of Chromium's profile, sent as the screen would send them.
async function chromiumTouch(context, page) {
  const session = await context.newCDPSession(page);
  return (type, x, y) =>
    session.send("Input.dispatchTouchEvent", {type, touchPoints: type === "touchEnd" ? [] : [{x, y, id: 1}]});
}

/// A wait that ran out: the scenario stops, and its report names what it waited for.
export class WaitedInVain extends Error {}

/// Repeats the move until the condition holds, for at most that many seconds; answers whether it held.
export async function within(seconds, move, condition) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (move) await move();
    if (await condition()) return true;
    if (!move) await sleep(200);
  }
  return false;
}

/// Waits until the condition holds, or stops the scenario, naming what it waited for.
export async function waitFor(what, seconds, condition) {
  if (!(await within(seconds, null, condition))) throw new WaitedInVain(`waited ${seconds} s in vain for ${what}`);
}

// Put into every page of a profile: a page that the test hides, and what the browser's storage holds.
function pageProbes(idbfs) {
  // A page that the test hides gets no pictures, not even one asked for before it was hidden, as in a browser.
  const ask = window.requestAnimationFrame.bind(window);
  const hidden = Object.getOwnPropertyDescriptor(Document.prototype, "hidden").get;
  const state = Object.getOwnPropertyDescriptor(Document.prototype, "visibilityState").get;
  window.pageHidden = false;
  // Pictures may be held back from a page that is shown too, for as long as a check needs nothing to be drawn.
  window.picturesHeld = false;
  window.heldPictures = [];
  // The pictures that the page was given, to count how many a second it draws.
  window.picturesShown = 0;
  // A display may give 120 pictures a second, two for each of a display of 60 as a phone's of 120 does: then each
  // comes at the first of its refreshes after the page asked for it.
  window.picturesPerRefresh = 1;
  const fastRefresh = 1000 / 120;
  let offeredAt = 0;
  // The pictures in which the world's canvas was drawn into.
  window.worldPictures = 0;
  let worldDrawn = false;
  for (const call of ["clear", "drawArrays", "drawElements", "drawArraysInstanced", "drawElementsInstanced",
                      "blitFramebuffer"]) {
    const original = WebGL2RenderingContext.prototype[call];
    WebGL2RenderingContext.prototype[call] = function () {
      if (this.canvas && this.canvas.id === "world") worldDrawn = true;
      return original.apply(this, arguments);
    };
  }
  const give = (draw, time) => {
    if (window.pageHidden || window.picturesHeld) return window.heldPictures.push(draw);
    ++window.picturesShown;
    worldDrawn = false;
    try {
      return draw(time);
    } finally {
      if (worldDrawn) ++window.worldPictures;
    }
  };
  window.requestAnimationFrame = (draw) => {
    if (window.picturesPerRefresh !== 2) return ask((time) => give(draw, time));
    const now = performance.now();
    offeredAt += Math.max(1, Math.ceil((now - offeredAt) / fastRefresh)) * fastRefresh;
    return setTimeout(() => give(draw, performance.now()), offeredAt - now);
  };
  Object.defineProperty(document, "hidden", {get: () => window.pageHidden || hidden.call(document)});
  Object.defineProperty(document, "visibilityState", {
    get: () => (window.pageHidden ? "hidden" : state.call(document)),
  });

  /// Every record of the browser's storage of the save folder, as the page left them: the path, the time and the mode
  /// of each, and a file's bytes.
  const storedRecords = () => new Promise((resolve, reject) => {
    const opening = indexedDB.open("/save");
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const database = opening.result;
      const store = database.transaction(idbfs.store).objectStore(idbfs.store);
      const keys = store.getAllKeys();
      const values = store.getAll();
      values.onsuccess = () => {
        database.close();
        resolve(keys.result.map((key, at) => {
          const {timestamp, mode, contents} = values.result[at];
          return {key, time: timestamp.getTime(), mode, contents: contents || null};
        }));
      };
      values.onerror = () => reject(values.error);
    };
  });
  Object.defineProperty(window, "storedRecords", {value: storedRecords});

  /// What the browser's storage holds of the save folder: each path with its bytes, or null for a folder.
  Object.defineProperty(window, "storedFiles", {
    value: async () => new Map((await storedRecords()).map(({key, contents}) => [key, contents])),
  });
}

/// One tab of the game: the page, a finger on its screen, and what the page and its storage say.
export class Tab {
  constructor(run, page, touch) {
    this.run = run;
    this.page = page;
    this.touch = touch;
    // The lines that the page has logged, of every kind, and those of them that were warnings.
    this.logged = 0;
    this.warnings = [];
  }

  evaluate(...arguments_) {
    return this.page.evaluate(...arguments_);
  }

  /// A call of Chromium's developer tools on this page, as scenarios that change what the browser tells the page make
  /// (its device scale, its insets, its network); Chromium only.
  async devtools(method, parameters) {
    this.session = this.session || (await this.page.context().newCDPSession(this.page));
    return this.session.send(method, parameters);
  }

  /// The finger touches the screen ("touchStart"), moves on it ("touchMove") or leaves it ("touchEnd").
  finger(type, x, y) {
    return this.touch(type, x, y);
  }

  /// A tap where the screen shows something, from the top left.
  async tap(x, y) {
    await this.finger("touchStart", x, y);
    await sleep(150);
    await this.finger("touchEnd");
  }

  /// A tap on what starts the page again, which returns once the page has loaded anew.
  async tapToReload(x, y) {
    await Promise.all([this.page.waitForEvent("load"), this.tap(x, y)]);
  }

  gameRuns() {
    return this.evaluate(() => typeof Module !== "undefined" && Module.calledRun === true);
  }

  gameSeconds() {
    return this.evaluate(() => Module.gameSeconds);
  }

  /// The page's lines under the title, where it tells the player what stops the start, one a line as they show.
  message() {
    return this.evaluate(() => document.getElementById("message").innerText);
  }

  /// What the notice over the game says of the saves, as the game reports it each frame while it shows.
  notice() {
    return this.evaluate(() => Module.saveNotice || "");
  }

  /// The page's service worker: whether it answers this page, and whether a new one is being made or waits.
  worker() {
    return this.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return {controlled: !!navigator.serviceWorker.controller, installing: !!(registration && registration.installing),
              waiting: !!(registration && registration.waiting)};
    });
  }

  /// Waits for that many seconds of the game's time, however fast the browser runs its frames.
  async waitGame(seconds) {
    const until = (await this.gameSeconds()) + seconds;
    await waitFor(`${seconds} s of the game's time`, 120 + seconds,
                  () => this.evaluate((until) => Module.gameSeconds >= until, until));
  }

  /// The game runs and its menu has stood for two seconds of the game's time after the boot, as on the desktop.
  async menuShown() {
    await waitFor("the game to run", 120, () => this.gameRuns());
    await waitFor("the menu's two seconds", 60, () => this.evaluate(() => Module.gameSeconds >= 2));
  }

  /// Waits until the page has written what changed since it had written that many times.
  async writtenSince(count, seconds = 10) {
    await waitFor("the page's next write", seconds, () => this.evaluate((before) => Module.savesWritten > before, count));
  }

  /// The saved value of one component of a key, or of the key itself without one, or 0; read from the page's own file
  /// of the store.
  async saved(key, component = null) {
    const value = component ? `json_extract(value, '$."${component}Component"')` : "value";
    const answer = await this.askSaved(`SELECT ${value} FROM store WHERE key = '${key}'`);
    return Number(answer) || 0;
  }

  /// Every key of the store with its value, a line each in the keys' order, as a start reads them from the page's own
  /// files: the file with its log. Empty where there is no file.
  storeRows() {
    return this.askSaved("SELECT key, quote(value) FROM store ORDER BY key");
  }

  /// The names of the files in the save's folder, in order.
  saveFolder() {
    return this.evaluate(() => {
      const folder = "/save/bannerhold";
      if (!Module.FS || !Module.FS.analyzePath(folder).exists) return [];
      return Module.FS.readdir(folder).filter((name) => name !== "." && name !== "..").sort();
    });
  }

  /// How many times the page's log has begun anew, as its head counts: its checkpoint's number, or -1 without one.
  logsBegun() {
    return this.evaluate(() => {
      const log = "/save/bannerhold/save.db-wal";
      if (!Module.FS.analyzePath(log).exists) return -1;
      const bytes = Module.FS.readFile(log);
      return bytes.length < 32 ? -1 : new DataView(bytes.buffer, bytes.byteOffset).getUint32(12);
    });
  }

  /// The answer of the query, as sqlite3 prints it, over a copy of the page's own files of the store; empty where
  /// there is no file, or the query fails.
  async askSaved(query) {
    const files = await this.evaluate(() => {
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
    if (!files["save.db"]) return "";
    const copy = fs.mkdtempSync(path.join(this.run.scratch, "save-"));
    for (const [name, text] of Object.entries(files)) fs.writeFileSync(path.join(copy, name), Buffer.from(text, "base64"));
    try {
      return execFileSync("sqlite3", [path.join(copy, "save.db"), query], {encoding: "utf8"}).trim();
    } catch {
      return "";
    } finally {
      fs.rmSync(copy, {recursive: true, force: true});
    }
  }

  /// The files under the save folder whose copy in the browser's storage is not what memory holds.
  storedDiffers() {
    return this.evaluate(async () => {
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
  }

  /// Whether the browser's storage holds that text in the file, or, for null, no such file.
  storedIs(file, text) {
    return this.evaluate(async ([file, want]) => {
      const files = await storedFiles();
      const kept = files.get(file);
      return want === null ? !files.has(file) : !!kept && new TextDecoder().decode(kept) === want;
    }, [file, text]);
  }

  /// Hides or shows the page as a browser does: it says so, and holds back its pictures while hidden.
  setHidden(hidden) {
    return this.evaluate((hidden) => {
      window.pageHidden = hidden;
      document.dispatchEvent(new Event("visibilitychange"));
      if (!hidden) for (const draw of window.heldPictures.splice(0)) window.requestAnimationFrame(draw);
    }, hidden);
  }

  /// Takes away the graphics context of the canvas of that id, and gives it back, with no picture between, as when
  /// a phone's driver resets in less than a refresh. Answers once the page has heard of both.
  loseAndRestore(canvas) {
    return this.evaluate(async (id) => {
      const element = document.getElementById(id);
      const context = element.getContext("webgl2");
      const heard = (type) => new Promise((resolve) => element.addEventListener(type, resolve, {once: true}));
      window.picturesHeld = true;
      window.contextLosers = window.contextLosers || {};
      window.contextLosers[id] = window.contextLosers[id] || context.getExtension("WEBGL_lose_context");
      const lost = heard("webglcontextlost");
      window.contextLosers[id].loseContext();
      await lost;
      // The browser allows the context back once the page's own handler has asked for it, when the event is over.
      await new Promise((resolve) => setTimeout(resolve, 0));
      const restored = heard("webglcontextrestored");
      window.contextLosers[id].restoreContext();
      await restored;
      window.picturesHeld = false;
      for (const draw of window.heldPictures.splice(0)) window.requestAnimationFrame(draw);
    }, canvas);
  }

  /// Waits until the page has heard that the context of that canvas is back.
  async contextBack(canvas) {
    await waitFor(`the context of #${canvas} back`, 10, () => this.evaluate(
      (id) => !document.getElementById(id).getContext("webgl2").isContextLost(), canvas));
  }

  /// Takes away the graphics context of the canvas of that id ("world" or "canvas"), as a phone's browser does when
  /// its driver resets, or gives it back, through the standard extension for testing it. The extension is asked for
  /// while the context lives, as a lost one answers none.
  loseContext(canvas) {
    return this.evaluate((id) => {
      const context = document.getElementById(id).getContext("webgl2");
      window.contextLosers = window.contextLosers || {};
      window.contextLosers[id] = window.contextLosers[id] || context.getExtension("WEBGL_lose_context");
      window.contextLosers[id].loseContext();
    }, canvas);
  }

  restoreContext(canvas) {
    return this.evaluate((id) => window.contextLosers[id].restoreContext(), canvas);
  }

  /// Waits until the page has been given that many more pictures, each of which the game may draw.
  async pictures(count) {
    const until = (await this.evaluate(() => window.picturesShown)) + count;
    await waitFor(`${count} pictures`, 10, () => this.evaluate((until) => window.picturesShown >= until, until));
  }

  /// What the page holds for its graphics: how many objects each of the web runtime's tables names (`tables`), how
  /// long each table is, named or empty places (`lengths`), and, in Chromium, the bytes of the page's heap in use once
  /// it has been collected (`heapBytes`, else null).
  async graphicsHeld() {
    const {tables, lengths} = await this.evaluate(() => {
      const names = ["programs", "shaders", "buffers", "vaos", "textures", "framebuffers", "renderbuffers", "queries",
                     "samplers", "syncs", "transformFeedbacks"];
      return {tables: Object.fromEntries(names.map((name) => [name, GL[name].filter((object) => object).length])),
              lengths: Object.fromEntries(names.map((name) => [name, GL[name].length]))};
    });
    // Firefox's driver offers no measure of the heap.
    if (typeof this.page.context !== "function") return {tables, lengths, heapBytes: null};
    await this.devtools("HeapProfiler.collectGarbage");
    return {tables, lengths, heapBytes: (await this.devtools("Runtime.getHeapUsage")).usedSize};
  }

  /// The page's own words, in HTML, that the game's picture was lost, if it shows them.
  lostNotice() {
    return this.evaluate(() => {
      const notice = document.getElementById("lost");
      return notice && !notice.hidden && notice.getBoundingClientRect().height > 0 ? notice.textContent.trim() : "";
    });
  }

  /// Whether the island shows in the middle of the page, where the interface leaves it: most of the pixels there are
  /// the island's ground, lit. Grass, sand, wood and stone have less blue than green, and the sky has more, so that a
  /// world that was not drawn, was drawn over or shows its sky alone leaves too few. The page is looked at now, or in
  /// the screenshot given.
  async showsWorld(screenshot = null) {
    return groundShare(readPng(screenshot || (await this.page.screenshot()))) > 0.5;
  }

  async shot(name) {
    if (this.run.shots) await this.page.screenshot({path: path.join(this.run.shots, `${name}.png`)});
  }
}

/// The scenarios of one run of the test, and what they found.
export class Run {
  constructor({site, browser, browserName = "chromium", width, height, scale, shots}) {
    Object.assign(this, {site, browser, browserName, width, height, scale, shots});
    this.scratch = fs.mkdtempSync(path.join(os.tmpdir(), "bannerhold-browser-"));
    this.passed = 0;
    this.failed = 0;
    this.problems = [];
    this.results = new Map();
    this.scenario = null;
    this.context = null;
    // How often a page of this run has told the player that the browser refused a write.
    this.refusalsTold = 0;
    // Whether the time to the menu has been told: the first start alone is from nothing the browser kept.
    this.loadingTold = false;
    // The errors that the scenario running makes the game log on purpose, by pattern, with how often each was seen.
    this.expectedErrors = [];
    // A browser that tells of its pages' errors outside of them, as Firefox does on its output, tells the run.
    if (browser.watch) browser.watch((problem) => this.problems.push(problem));
  }

  check(name, holds, detail = "") {
    const where = this.scenario ? `${this.scenario}: ` : "";
    if (holds) {
      ++this.passed;
      console.log(`ok: ${where}${name}`);
    } else {
      ++this.failed;
      console.log(`FAILED: ${where}${name}${detail ? ": " + detail : ""}`);
    }
    return holds;
  }

  /// Takes an error that the page logs and that matches the pattern as the scenario's own, for the rest of the
  /// scenario: it fails nothing. Gives its record, whose `seen` counts the lines, and `last` is the last of them.
  expectError(pattern) {
    const expected = {pattern, seen: 0, last: ""};
    this.expectedErrors.push(expected);
    return expected;
  }
  /// A fresh browser profile, with nothing saved, in which the page's probes are put into every page. `setUp` is put
  /// there too, before them, with `argument`, as a browser that differs would be. Its screen has `scale` pixels for
  /// each of the page's.
  async openProfile(setUp = null, argument = undefined, scale = this.scale) {
    if (this.context) await this.context.close();
    this.context = await this.browser.newContext({
      viewport: {width: this.width, height: this.height}, deviceScaleFactor: scale, hasTouch: true, isMobile: true,
    });
    if (setUp) await this.context.addInitScript(setUp, argument);
    await this.context.addInitScript(pageProbes, idbfs);
    return this.context;
  }

  /// A new tab in the current profile, or in the one given, on the page at that address (the site's own by default).
  async openTab(address = this.site.address, context = this.context) {
    const page = await context.newPage();
    page.on("pageerror", (error) => this.problems.push(`page error: ${error.message}`));
    page.on("console", (message) => {
      // The browser asks for an icon for a page of plain text, which the site has none of.
      const iconAsked = /\/favicon\.ico$/.test(message.location().url || "");
      // WebGL tells of each call that it refused, as one with an object of another context, as a warning.
      const refused = /\bWebGL: INVALID_|\bGL_INVALID_/.test(message.text());
      const expected = this.expectedErrors.find(({pattern}) => pattern.test(message.text()));
      if (expected && message.type() === "error") {
        ++expected.seen;
        expected.last = message.text();
      } else if ((message.type() === "error" && !iconAsked) || refused) {
        this.problems.push(`logged: ${message.text()}`);
      }
      if (/refused to keep the saved game/.test(message.text())) ++this.refusalsTold;
    });
    const touch = context.touchOf ? await context.touchOf(page) : await chromiumTouch(context, page);
    const tab = new Tab(this, page, touch);
    page.on("console", (message) => {
      ++tab.logged;
      // Each driver has its own word for the level.
      if (/^warn/.test(message.type())) tab.warnings.push(message.text());
    });
    if (address) await page.goto(address);
    return tab;
  }

  /// The game opened in a fresh profile, on a screen of that device scale, its menu shown. The first time, it says how
  /// long the menu took to show and how much the server sent meanwhile.
  async start(scale = this.scale) {
    await this.openProfile(null, undefined, scale);
    const sentBefore = this.site.sentBytes;
    const tab = await this.openTab();
    tab.sentBefore = sentBefore;
    await waitFor("the game to run", 120, () => tab.gameRuns());
    await waitFor("the menu's first picture", 60, () => tab.evaluate(() => !!(Module.scenesShown || {}).Main));
    if (!this.loadingTold) {
      this.loadingTold = true;
      const menuMs = await tab.evaluate(() => Module.scenesShown.Main);
      console.log(`loading: the menu shows ${(menuMs / 1000).toFixed(2)} s after the page is opened, with ` +
                  `${((this.site.sentBytes - sentBefore) / 1e6).toFixed(2)} MB from the server`);
    }
    // The boot's frames load the menu; the store's file appears with them.
    await waitFor("the store's file", 60,
                  () => tab.evaluate(() => Module.FS.analyzePath("/save/bannerhold/save.db").exists));
    await tab.menuShown();
    return tab;
  }

  /// Runs the scenarios in their order. One whose `needs` did not all pass is left out, and says which; one that
  /// throws, or waits in vain, fails with its reason. An error on the page or in its log fails the scenario in which
  /// it was seen.
  async runAll(scenarios) {
    for (const {name, needs = [], run} of scenarios) {
      const missing = needs.filter((need) => this.results.get(need) !== true);
      if (missing.length > 0) {
        console.log(`skipped: ${name}: it needs ${missing.join(", ")}`);
        this.results.set(name, false);
        continue;
      }
      this.scenario = name;
      const failedBefore = this.failed;
      const problemsBefore = this.problems.length;
      console.log(`-- ${name}`);
      try {
        await run(this);
      } catch (error) {
        this.check("runs to its end", false, error instanceof WaitedInVain ? error.message : error.stack || String(error));
      }
      if (this.browser.settled) await this.browser.settled();
      const seen = this.problems.slice(problemsBefore);
      if (seen.length > 0) this.check("no error on the page or in its log", false, seen.slice(0, 5).join("; "));
      this.expectedErrors = [];
      this.results.set(name, this.failed === failedBefore);
      this.scenario = null;
    }
    if (this.problems.length === 0) this.check("no error on the page or in its log", true);
  }

  async close() {
    await this.browser.close();
    this.site.server.close();
    fs.rmSync(this.scratch, {recursive: true, force: true});
  }
}
