// What the page tests share: a static server for the built page on 127.0.0.1, headless
// Chromium on a phone's screen, and the game's probe (src/web/PageProbe.cpp) read from the page.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";
import puppeteer from "puppeteer-core";

export const buildFolder = process.env.BLASTPATH_WEB_BUILD;
if (!buildFolder) throw new Error("BLASTPATH_WEB_BUILD must name the folder of the built page");

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };

// Serves the build folder on a free port of 127.0.0.1 until closed.
export async function servePage() {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname)).replace(/^(\.\.[/\\])+/, "");
    const file = path === "/" ? "index.html" : path;
    try {
      const body = await readFile(join(buildFolder, file));
      response.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream", "Content-Length": body.length });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((resolve) => server.close(resolve)) };
}

// A phone in portrait: 390 × 844 CSS pixels at a device pixel ratio of 3, with a touch screen.
export const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// WebGL in headless Chromium without a GPU needs SwiftShader; the sandbox cannot run as root.
export function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist"],
  });
}

export function probe(page) {
  return page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._blastpath_probe())));
}

// Probes every 100 ms until `ready` (which may be async) holds for the state (returned), or
// fails after `seconds` with the last state seen.
export async function waitForState(page, ready, seconds, what) {
  const end = Date.now() + seconds * 1000;
  let state = null;
  for (;;) {
    const hasGame = await page.evaluate(() => typeof Module !== "undefined" && typeof Module._blastpath_probe === "function" && Module.calledRun === true);
    if (hasGame) {
      state = await probe(page);
      if (await ready(state)) return state;
    }
    if (Date.now() > end) throw new Error(`${what}: not within ${seconds} s; last state ${JSON.stringify(state)}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// The latest change time (ms since 1970) of the files the page has stored in IndexedDB for its
// save folder, 0 when none: what a reload would read back.
export function storedSaveTime(page) {
  return page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const opened = indexedDB.open("/save");
        opened.onerror = () => reject(opened.error);
        opened.onsuccess = () => {
          const database = opened.result;
          if (!database.objectStoreNames.contains("FILE_DATA")) return resolve(0);
          const files = database.transaction("FILE_DATA").objectStore("FILE_DATA").getAll();
          files.onerror = () => reject(files.error);
          files.onsuccess = () => resolve(Math.max(0, ...files.result.map((file) => new Date(file.timestamp).getTime())));
        };
      }),
  );
}

// The canvas's drawing size in device pixels.
export function canvasSize(page) {
  return page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
}

// Keeps each value the loading bar shows in window.loadingSeen, from the page's start on (call
// before loading it).
export function recordLoadingBar(page) {
  return page.evaluateOnNewDocument(() => {
    window.loadingSeen = [];
    document.addEventListener("DOMContentLoaded", () => {
      const bar = document.getElementById("loading");
      new MutationObserver(() => window.loadingSeen.push(Number(bar.getAttribute("aria-valuenow")))).observe(bar, {
        attributeFilter: ["aria-valuenow"],
      });
    });
  });
}

// A point of the probe (fractions of the canvas) in CSS pixels of the page.
export async function onCanvas(page, at) {
  const box = await page.evaluate(() => {
    const rect = document.getElementById("canvas").getBoundingClientRect();
    return { left: rect.left, top: rect.top, width: rect.width, height: rect.height };
  });
  return { x: box.left + at.x * box.width, y: box.top + at.y * box.height, width: box.width };
}

export async function tap(page, at) {
  const point = await onCanvas(page, at);
  await page.touchscreen.touchStart(point.x, point.y);
  await page.touchscreen.touchEnd();
}

// The distinct colours of a PNG picture and the share of its commonest one, counted in a blank
// page of the browser (which decodes PNG without a package of its own).
export async function pictureColours(browser, png) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext("2d");
      context.drawImage(bitmap, 0, 0);
      const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
      const counts = new Map();
      for (let i = 0; i < data.length; i += 4) {
        const colour = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        counts.set(colour, (counts.get(colour) ?? 0) + 1);
      }
      return { width: bitmap.width, height: bitmap.height, distinct: counts.size, commonest: Math.max(...counts.values()) / (data.length / 4) };
    }, Buffer.from(png).toString("base64"));
  } finally {
    await page.close();
  }
}
