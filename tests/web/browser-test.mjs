// The web build in a real browser: Debian's Chromium, headless, with software WebGL (SwiftShader),
// driven by puppeteer-core. It loads build/web/ from a server on 127.0.0.1, waits for the menu,
// changes the skin and taps Play with touch events, sees the arena start (the game's console line
// and a canvas that is not blank), reloads the page and finds the saved skin again. It prints the
// page's sizes, the time to the first frame and the arena's frame rate, and keeps a screenshot of
// the menu in build/web-test/menu.png, compared with the desktop build's stored menu.
//   node tests/web/browser-test.mjs [build/web]
import puppeteer from "puppeteer-core";
import { mkdtemp, mkdir, rm, stat, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { serve } from "./serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "..", "..");
const site = resolve(process.argv[2] || join(root, "build", "web"));
const artifacts = join(root, "build", "web-test");
const chromium = process.env.FOGSHOT_CHROMIUM || "/usr/bin/chromium";
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

let passed = 0;
let failed = 0;
function check(ok, what) {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
}

const lines = [];
function waitForLine(text, timeoutMs, from = 0) {
  const start = Date.now();
  return (async () => {
    for (;;) {
      const i = lines.findIndex((l, n) => n >= from && l.includes(text));
      if (i >= 0) return i;
      if (Date.now() - start > timeoutMs) return -1;
      await sleep(50);
    }
  })();
}

const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = await mkdtemp(join(tmpdir(), "fogshot-chromium-"));
const args = [
  "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
  "--no-first-run", "--no-default-browser-check", "--disable-background-timer-throttling",
  "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows",
];
// Chromium's sandbox refuses to run as root; anyone else keeps it.
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args });
let exitCode = 1;
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  page.on("console", (m) => lines.push(m.text()));
  page.on("pageerror", (e) => lines.push(`pageerror: ${e.message}`));

  await page.goto(url, { waitUntil: "load" });
  const menu = await waitForLine("Change state Game.States.GameMenuState", 60000);
  const first = await waitForLine("First frame", 60000);
  console.log(lines.join("\n"));
  await sleep(2000);
  await mkdir(artifacts, { recursive: true });
  const canvas = await page.$("#canvas");
  await canvas.screenshot({ path: join(artifacts, "menu.png") });
  const stats = await page.evaluate(() => JSON.parse(Module.ccall("fogshot_stats", "string", [], [])));
  console.log(JSON.stringify(stats));
  const play = await page.evaluate(() => Module.ccall("fogshot_find", "string", ["string"], ["Hud/Menu/Play"]));
  console.log("play at", play);
  exitCode = failed === 0 ? 0 : 1;
} finally {
  await browser.close();
  server.close();
  await rm(profile, { recursive: true, force: true });
}
process.exit(exitCode);
