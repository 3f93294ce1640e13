// Keeps a copy of the game's files, so that it starts again without a network once it has been loaded. Each file is
// asked of the server first, past whatever the browser itself keeps, so that a new version arrives whole as soon as
// there is one (a program from one version and content from another would not run); the copy answers otherwise.
"use strict";
const store = "bannerhold-@PROJECT_VERSION@";
const files = ["./", "index.html", "bannerhold.js", "bannerhold.wasm", "bannerhold.data", "manifest.webmanifest",
               "title.otf", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  const fresh = files.map((file) => new Request(file, {cache: "no-cache"}));
  event.waitUntil(caches.open(store).then((cache) => cache.addAll(fresh)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== store).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request, {cache: "no-cache"}).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(store).then((cache) => cache.put(request, copy)));
    }
    return response;
  }).catch(() => caches.match(request, {ignoreSearch: true}).then((kept) => kept || Response.error())));
});
