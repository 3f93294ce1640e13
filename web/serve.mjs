// Serves a built site, as scripts/web does for a player and the browser test does for its scenarios. Each answer lets
// the browser keep it for ten minutes, as web hosts commonly do, and carries a tag of its bytes, so that the browser
// can ask again whether its copy is still the file: one asked for with that tag is answered "not modified", with no
// body. A file with a gzipped copy beside it, as the build makes for the large ones, goes as that copy to a browser
// that accepts gzip. The page is isolated from other sites, as a browser's clock is fine enough to time a picture only
// there.
//
// usage: node serve.mjs SITE [ADDRESS [PORT]]   (127.0.0.1 and a port of the system's choosing by default)

import crypto from "node:crypto";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import {fileURLToPath} from "node:url";

const types = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".png": "image/png",
               ".webmanifest": "application/manifest+json", ".data": "application/octet-stream",
               ".otf": "font/otf", ".json": "application/json"};

/// The path that a request asks for, decoded, or null for one that is not a path.
function nameOf(request) {
  try {
    return decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
  } catch {
    return null;
  }
}

/// What a request asks for, as the site would answer it: the file, the one that goes (it or its gzipped copy), and
/// the answer's headers; or null for a file that the site does not have.
export function answerFor(site, request) {
  const name = nameOf(request);
  if (name === null || name.includes("\0")) return null;
  const file = path.join(site.folder, name.endsWith("/") ? name + "index.html" : name);
  const inside = !path.relative(site.folder, file).startsWith("..");
  if (!inside || !fs.existsSync(file) || !fs.statSync(file).isFile()) return null;
  const gzipped = /\bgzip\b(?!;q=0(\.0*)?\b)/.test(request.headers["accept-encoding"] || "") && fs.existsSync(`${file}.gz`);
  const sent = gzipped ? `${file}.gz` : file;
  const headers = {"Cache-Control": "max-age=600", "Cross-Origin-Opener-Policy": "same-origin",
                   "Cross-Origin-Embedder-Policy": "require-corp", "ETag": site.tagOf(sent), "Vary": "Accept-Encoding",
                   "Content-Type": types[path.extname(file)] || "application/octet-stream",
                   "Content-Length": fs.statSync(sent).size};
  if (gzipped) headers["Content-Encoding"] = "gzip";
  return {name, file, sent, headers};
}

/// Serves the folder on that address and port (0 for one of the system's choosing). Gives the site: its `address`,
/// its `folder`, which may be changed to serve another build from the same address, `sentBytes`, which counts the
/// bytes of the bodies sent, and `intercept`, which may be set to a function `(name, request, response)` that answers
/// a request itself, and says whether it did.
export function serve(folder, address = "127.0.0.1", port = 0) {
  // Tags by file, each as long as the file keeps its time and size.
  const tags = new Map();
  const site = {folder: path.resolve(folder), sentBytes: 0, intercept: null};
  site.tagOf = (file) => {
    const {mtimeMs, size} = fs.statSync(file);
    const known = tags.get(file);
    if (known && known.mtimeMs === mtimeMs && known.size === size) return known.tag;
    const tag = `"${crypto.createHash("sha256").update(fs.readFileSync(file)).digest("hex").slice(0, 32)}"`;
    tags.set(file, {mtimeMs, size, tag});
    return tag;
  };
  const server = http.createServer((request, response) => {
    const name = nameOf(request);
    if (name === null) {
      response.writeHead(400).end();
      return;
    }
    if (site.intercept && site.intercept(name, request, response)) return;
    const answer = request.method === "GET" || request.method === "HEAD" ? answerFor(site, request) : null;
    if (!answer) {
      response.writeHead(404).end();
      return;
    }
    if (request.headers["if-none-match"] === answer.headers["ETag"]) {
      const {"Content-Length": length, ...headers} = answer.headers;
      response.writeHead(304, headers).end();
      return;
    }
    response.writeHead(200, answer.headers);
    if (request.method === "HEAD") {
      response.end();
      return;
    }
    site.sentBytes += answer.headers["Content-Length"];
    // A file that goes from the folder meanwhile, as a build that replaces it, cuts the answer short.
    fs.createReadStream(answer.sent).on("error", () => response.destroy()).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, address, () => {
      site.server = server;
      site.address = `http://${address}:${server.address().port}/`;
      resolve(site);
    });
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [folder, address = "127.0.0.1", port = "0"] = process.argv.slice(2);
  if (!folder) throw new Error("usage: node serve.mjs SITE [ADDRESS [PORT]]");
  const site = await serve(folder, address, Number(port));
  console.log(`Serving the game on ${site.address}`);
}
