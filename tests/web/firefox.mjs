// Firefox for the browser test, driven over WebDriver BiDi, with the same few calls that the scenarios make of
// Chromium's driver: profiles with scripts put into each of their pages, tabs that evaluate, reload and take
// pictures, and a finger on the screen. Headless Firefox draws no WebGL without a display, so it runs headless on a
// virtual display of its own.

import {spawn} from "node:child_process";
import puppeteer from "puppeteer-core";
import {findOnPath} from "./on_path.mjs";

const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

/// A virtual display that no other program holds: the X server picks a free number itself and tells it.
function startDisplay() {
  const server = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                       {stdio: ["ignore", "ignore", "pipe", "pipe"]});
  let said = "";
  server.stderr.on("data", (text) => { said += text; });
  return new Promise((resolve, reject) => {
    const failed = (why) => reject(new Error(`No virtual display for Firefox: ${why}${said ? `\n${said}` : ""}`));
    server.on("error", (error) => failed(error.message));
    server.on("exit", (code) => failed(`Xvfb stopped with ${code}`));
    // It goes with the test, however the test ends; stopped before, it is no longer the test's to end.
    const end = () => server.kill();
    process.on("exit", end);
    const stop = () => {
      process.off("exit", end);
      server.kill();
    };
    let number = "";
    server.stdio[3].on("data", (text) => {
      number += text;
      if (number.endsWith("\n")) resolve({name: `:${number.trim()}`, stop});
    });
  });
}


// No traffic but to the page's own server: whatever the browser would ask of another host goes to a closed port of
// this machine, and the services that would look for one are off.
const quiet = {
  "network.proxy.type": 1,
  "network.proxy.http": "127.0.0.1",
  "network.proxy.http_port": 9,
  "network.proxy.ssl": "127.0.0.1",
  "network.proxy.ssl_port": 9,
  "network.proxy.allow_hijacking_localhost": false,
  "network.trr.mode": 5,
  "network.dns.disablePrefetch": true,
  "network.prefetch-next": false,
  "network.captive-portal-service.enabled": false,
  "network.connectivity-service.enabled": false,
  "browser.region.network.url": "",
  "app.normandy.enabled": false,
  "toolkit.telemetry.enabled": false,
  "extensions.systemAddon.update.enabled": false,
  "media.gmp-gmpopenh264.enabled": false,
};

/// A profile of the browser: each of its pages has the phone's screen and gets the scripts given so far.
class Profile {
  constructor(context, {viewport, deviceScaleFactor, hasTouch, isMobile}) {
    this.context = context;
    this.screen = {...viewport, deviceScaleFactor, hasTouch, isMobile};
    this.scripts = [];
    this.pages = [];
  }

  async addInitScript(script, argument) {
    this.scripts.push([script, argument]);
    for (const page of this.pages) await page.evaluateOnNewDocument(script, argument);
  }

  async newPage() {
    const page = await this.context.newPage();
    await page.setViewport(this.screen);
    for (const [script, argument] of this.scripts) await page.evaluateOnNewDocument(script, argument);
    // The two calls of the scenarios that the drivers answer otherwise: a picture comes as a Buffer, and a wait for
    // an event of the page is a promise of it.
    const shoot = page.screenshot.bind(page);
    page.screenshot = async (options) => Buffer.from(await shoot(options));
    page.waitForEvent = (event) => new Promise((resolve) => page.once(event, resolve));
    this.pages.push(page);
    page.once("close", () => this.pages.splice(this.pages.indexOf(page), 1));
    return page;
  }

  /// Touches of one finger on the page, as the harness sends them: "touchStart" and "touchMove" at a point, and
  /// "touchEnd".
  async touchOf(page) {
    const screen = page.touchscreen;
    return (type, x, y) => type === "touchEnd" ? screen.touchEnd() : type === "touchStart" ? screen.touchStart(x, y)
                                                                                             : screen.touchMove(x, y);
  }

  setOffline() {
    throw new Error("The Firefox run cannot take the network away.");
  }

  close() {
    return this.context.close();
  }
}

/// What Firefox tells of its pages on its own output, a line each, as "JavaScript error: FILE, line N: TEXT" and
/// "JavaScript warning: ...": some errors reach the driver no other way, as a promise broken while the page is left.
/// The pages' errors go to `report`; their warnings are counted by text. The browser's own scripts, which speak of
/// the services that it is kept from, are not the page's.
function watchOutput(browser, report) {
  const warnings = new Map();
  let lastLine = Date.now();
  const read = (line) => {
    lastLine = Date.now();
    const said = /^JavaScript (error|warning): (.*?), line \d+: (.*)$/.exec(line);
    if (!said || /^(resource|chrome|moz-extension):/.test(said[2])) return;
    if (said[1] === "error") report.to(`logged: ${said[3]}`);
    else warnings.set(said[3], (warnings.get(said[3]) || 0) + 1);
  };
  for (const stream of [browser.stdout, browser.stderr]) {
    let partial = "";
    stream.on("data", (text) => {
      const lines = (partial + text).split("\n");
      partial = lines.pop();
      lines.forEach(read);
    });
  }
  return {
    warnings,
    // The lines of what has just happened come a moment later: the output is read until it has been still a while.
    settled: async () => {
      for (const end = Date.now() + 2000; Date.now() - lastLine < 300 && Date.now() < end;) await sleep(100);
    },
  };
}

/// Firefox as the harness uses a browser: `newContext` with a phone's screen, and `close`. `watch` names what takes
/// the errors that the pages tell on the browser's output; `settled` waits for the lines of what just happened, and
/// `warnings` counts each warning that the pages were given. On a profile kept in `folder`, which outlives the browser,
/// `keptContext` is that profile's; `pid` is the browser's first process, and `stopDisplay` ends the display once
/// the browser is killed.
export async function launchFirefox(folder = null) {
  const display = await startDisplay();
  try {
    const browser = await puppeteer.launch({
      browser: "firefox", executablePath: findOnPath(["firefox-esr", "firefox"]), headless: true,
      extraPrefsFirefox: {...quiet, "browser.sessionstore.resume_from_crash": false},
      env: {...process.env, DISPLAY: display.name},
      ...(folder ? {userDataDir: folder} : {}),
    });
    const report = {to: () => {}};
    const output = watchOutput(browser.process(), report);
    return {
      version: async () => (await browser.version()).replace(/^firefox\//, ""),
      watch: (take) => { report.to = take; },
      settled: output.settled,
      warnings: () => output.warnings,
      newContext: async (options) => new Profile(await browser.createBrowserContext(), options),
      keptContext: (options) => new Profile(browser.defaultBrowserContext(), options),
      /// The browser's first process, which the others run under.
      pid: browser.process().pid,
      stopDisplay: () => display.stop(),
      close: async () => {
        try {
          await browser.close();
        } finally {
          display.stop();
        }
      },
    };
  } catch (error) {
    display.stop();
    throw error;
  }
}
