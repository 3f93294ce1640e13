// Keeps a copy of one build of the game, so that it starts again without a network once it has been loaded. The copy
// is made whole or not at all: each file is checked against the build's own record of it, and a copy that cannot be
// finished is dropped, leaving the build that was kept before. The page's files are always answered from the copy,
// so that a page runs the files of one build. A new build comes with a new worker, which the browser fetches on its
// own; it copies its build beside the old one, and takes over once no page of the old one is open.
"use strict";
// Written in when the site is built: the build's name and the SHA-256 of each of its files.
const build = "@BUILD_NAME@";
const hashes = @BUILD_FILES@;
const store = `bannerhold-${build}`;
// The icons are drawn after the build, and any of them will do.
const files = ["./", ...Object.keys(hashes), "icon-192.png", "icon-512.png"];

const hex = (digest) => Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, "0")).join("");

/// The file as the server has it now, checked against this build's record of it.
async function fetchChecked(file) {
  const response = await fetch(new Request(file, {cache: "no-cache"}));
  if (!response.ok) throw new Error(`${file}: ${response.status}`);
  const expected = hashes[file === "./" ? "index.html" : file];
  if (expected && hex(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer())) !== expected) {
    throw new Error(`${file} is of another build than ${build}`);
  }
  return response;
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    // The copy of this build may be kept already, by a worker whose own text alone differs, and be what the pages
    // run now: a copy that cannot be finished drops only what it made itself. Each file put in it is this build's.
    const kept = await caches.has(store);
    try {
      const responses = await Promise.all(files.map(fetchChecked));
      const cache = await caches.open(store);
      await Promise.all(files.map((file, at) => cache.put(file, responses[at])));
    } catch (error) {
      if (!kept) await caches.delete(store);
      throw error;
    }
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("bannerhold-") && name !== store)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  // What is not a file of the build is the server's to answer, as without a worker.
  const file = new URL(self.registration.scope).pathname === url.pathname ? "./" :
    url.pathname.slice(new URL(self.registration.scope).pathname.length);
  if (!files.includes(file)) return;
  event.respondWith(caches.open(store)
    .then((cache) => cache.match(file))
    .then((kept) => kept || fetch(request)));
});
