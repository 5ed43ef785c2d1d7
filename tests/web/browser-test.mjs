// The web build in a real browser: Debian's Chromium, headless, with software WebGL (SwiftShader),
// driven by puppeteer-core. It loads build/web/ from a server on 127.0.0.1, waits for the menu,
// changes the skin and taps Play with touch events, sees the arena start (the game's console line
// and a canvas that is not blank), hides the page behind another tab and finds the game paused
// when it comes back, reloads the page and finds the saved skin again. It prints the
// page's sizes, the time to the first frame and the arena's frame rate, and keeps screenshots of
// the menu and the arena in build/web-test/. The menu is compared with the desktop build's stored
// menu (tests/screens/data/menu_men.png) within a tolerance, not byte for byte: the page runs on
// the wall clock (the idle animation is never at the same pose) and SwiftShader rounds otherwise
// than Mesa. A page without WebGL 2 must say so.
//   node tests/web/browser-test.mjs [build/web]
import puppeteer from "puppeteer-core";
import { mkdtemp, mkdir, readFile, rm, stat } from "node:fs/promises";
import { spawnSync } from "node:child_process";
import { existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { serve } from "./serve.mjs";

const testStart = Date.now();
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
const call = (page, name, ...args) =>
  page.evaluate((n, a) => Module.ccall(n, "string", a.map(() => "string"), a), name, args);
const stats = async (page) => JSON.parse(await call(page, "fogshot_stats"));
const savedSkin = async (page) => {
  const text = await call(page, "fogshot_setting", "model");
  return text ? JSON.parse(text).PlayerSkin : undefined;
};
// A finger on the UI object's centre, lifted a few frames later, as a person taps.
async function tap(page, path) {
  const at = await call(page, "fogshot_find", path);
  if (!at) throw new Error(`${path} is not on the screen`);
  const [x, y] = at.split(" ").map(Number);
  await page.touchscreen.touchStart(x, y);
  await sleep(150);
  await page.touchscreen.touchEnd();
  await sleep(300);
}
// The canvas as the page shows it: distinct colours (at 4 bits a channel) and the share of pixels
// that are not black.
const canvasContent = (page) =>
  page.evaluate(() => {
    const source = document.getElementById("canvas");
    const copy = document.createElement("canvas");
    copy.width = source.width;
    copy.height = source.height;
    const context = copy.getContext("2d");
    context.drawImage(source, 0, 0);
    const pixels = context.getImageData(0, 0, copy.width, copy.height).data;
    const colours = new Set();
    let lit = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      colours.add(((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) | (pixels[i + 2] >> 4));
      if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 30) lit++;
    }
    return { colours: colours.size, lit: lit / (pixels.length / 4) };
  });
// Two PNGs compared in the page: the share of pixels whose largest channel difference is above
// `tolerance`, and the mean difference.
const compareImages = (page, a, b, tolerance) =>
  page.evaluate(
    async (a, b, tolerance) => {
      const load = async (base64) => {
        const image = new Image();
        image.src = "data:image/png;base64," + base64;
        await image.decode();
        const c = document.createElement("canvas");
        c.width = image.width;
        c.height = image.height;
        const g = c.getContext("2d");
        g.drawImage(image, 0, 0);
        return g.getImageData(0, 0, c.width, c.height);
      };
      const [x, y] = [await load(a), await load(b)];
      if (x.width !== y.width || x.height !== y.height) return { sameSize: false };
      let off = 0;
      let sum = 0;
      for (let i = 0; i < x.data.length; i += 4) {
        let d = 0;
        for (let c = 0; c < 3; c++) d = Math.max(d, Math.abs(x.data[i + c] - y.data[i + c]));
        sum += d;
        if (d > tolerance) off++;
      }
      const n = x.data.length / 4;
      return { sameSize: true, off: off / n, mean: sum / n };
    },
    a, b, tolerance);

try {
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  page.on("console", (m) => lines.push(m.text()));
  page.on("pageerror", (e) => lines.push(`pageerror: ${e.message}`));

  const loadStart = Date.now();
  await page.goto(url, { waitUntil: "load" });
  const firstLine = await waitForLine("First frame", 90000);
  const menuLine = await waitForLine("Change state Game.States.GameMenuState", 1000);
  check(firstLine >= 0 && menuLine >= 0, "the page loads and the game shows its menu");
  if (firstLine < 0) throw new Error("no first frame:\n" + lines.join("\n"));
  const firstFrameMs = Number(/drawn (\d+) ms/.exec(lines[firstLine])?.[1]);
  const firstShownMs = Date.now() - loadStart;
  check(!lines.some((l) => /WebGL reported error|INVALID_|pageerror|\[error\]/.test(l)),
        "no WebGL, script or game errors on the way");

  // The menu as the desktop build stores it, within what software WebGL and the idle animation
  // (the page runs on the wall clock) change.
  await sleep(1500);
  await mkdir(artifacts, { recursive: true });
  const canvas = await page.$("#canvas");
  const shot = await canvas.screenshot({ path: join(artifacts, "menu.png"), encoding: "base64" });
  const stored = (await readFile(join(root, "tests", "screens", "data", "menu_men.png"))).toString("base64");
  const menuDiff = await compareImages(page, shot, stored, 48);
  check(menuDiff.sameSize && menuDiff.off < 0.01 && menuDiff.mean < 2,
        `the menu looks as the desktop build's stored menu (${(100 * (menuDiff.off ?? 1)).toFixed(2)}% ` +
          `of pixels off by more than 48, mean difference ${(menuDiff.mean ?? 255).toFixed(2)})`);

  // Progress: the other skin, chosen with a tap, is saved.
  const skinBefore = await savedSkin(page);
  await tap(page, "Hud/Menu/NextSkin");
  const skinChosen = await savedSkin(page);
  check(skinBefore !== undefined && skinChosen !== skinBefore, `a tap on the skin arrow saves the skin (${skinBefore} -> ${skinChosen})`);

  const playFrom = lines.length;
  await tap(page, "Hud/Menu/Play");
  const arenaLine = await waitForLine("Change state Game.States.GamePlayState", 10000, playFrom);
  check(arenaLine >= 0, "a tap on Play starts the arena (the game says so on the console)");
  await sleep(1500);
  const content = await canvasContent(page);
  check(content.colours > 150 && content.lit > 0.5,
        `the arena is drawn (${content.colours} colours, ${(100 * content.lit).toFixed(0)}% of pixels lit)`);
  await canvas.screenshot({ path: join(artifacts, "arena.png") });

  // Another tab in front hides the page: the game waits, as a window in the background does, and
  // goes on when the page is shown again.
  const hideFrom = lines.length;
  const other = await browser.newPage();
  await other.bringToFront();
  const hiddenLine = await waitForLine("Page hidden: the game waits", 5000, hideFrom);
  const framesHidden = (await stats(page)).frames;
  await sleep(1000);
  const framesStill = (await stats(page)).frames;
  await page.bringToFront();
  await other.close();
  const shownLine = await waitForLine("Page shown: the game goes on", 5000, hideFrom);
  await sleep(1000);
  const framesShown = (await stats(page)).frames;
  check(hiddenLine >= 0 && shownLine >= 0 && framesStill - framesHidden <= 1 && framesShown > framesStill,
        `a hidden page waits and goes on when shown (frames ${framesHidden} -> ${framesStill} hidden, ` +
          `${framesShown} shown)`);
  const paused = (await call(page, "fogshot_find", "Hud/Pause/Continue")) !== "";
  if (paused) await tap(page, "Hud/Pause/Continue");
  const playing = (await call(page, "fogshot_find", "Hud/Pause/Continue")) === "";
  check(paused && playing, "coming back to the page finds the game paused, and Continue plays on");

  // The arena's frame rate over a few seconds.
  const before = await stats(page);
  const t0 = Date.now();
  await sleep(5000);
  const after = await stats(page);
  const arenaFps = ((after.frames - before.frames) * 1000) / (Date.now() - t0);

  // The saved files reach IndexedDB; a reload finds the skin.
  for (let i = 0; i < 100 && (await page.evaluate(() => Module.fogshotSyncing())); i++) await sleep(50);
  const reloadFrom = lines.length;
  await page.reload({ waitUntil: "load" });
  const again = await waitForLine("Change state Game.States.GameMenuState", 90000, reloadFrom);
  check(again >= 0 && (await savedSkin(page)) === skinChosen,
        `after a reload the saved skin is there (${await savedSkin(page).catch(() => "?")})`);

  const size = async (name) => (await stat(join(site, name))).size;
  const mib = (bytes) => (bytes / 1048576).toFixed(2);
  console.log(`web: fogshot.wasm ${mib(await size("fogshot.wasm"))} MiB, fogshot.data ` +
              `${mib(await size("fogshot.data"))} MiB, fogshot.js ${mib(await size("fogshot.js"))} MiB`);
  console.log(`web: first frame ${firstFrameMs} ms after the page began to load (headless Chromium, ` +
              `SwiftShader; ${firstShownMs} ms from the test's navigation)`);
  console.log(`web: arena ${arenaFps.toFixed(1)} frames a second (median frame ${after.frameMedianMs.toFixed(1)} ms, ` +
              `engine and draw calls ${after.busyMedianMs.toFixed(1)} ms, ${after.drawCalls} draw calls, ` +
              `${after.triangles} triangles) at ${after.width}x${after.height}`);
  // A phone's screen: the canvas fills it in device pixels (390 x 844 CSS pixels at a ratio of 3).
  await page.close();
  const phone = await browser.newPage();
  await phone.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await phone.goto(url, { waitUntil: "load" });
  let phoneStats = {};
  for (let i = 0; i < 600 && !(phoneStats.frames > 0); i++) {
    await sleep(100);
    phoneStats = await stats(phone).catch(() => ({}));
  }
  check(phoneStats.width === 1170 && phoneStats.height === 2532,
        `on a phone's screen the canvas has its device pixels (${phoneStats.width}x${phoneStats.height})`);
  await phone.close();

  // A browser without WebGL 2 gets the page's message instead of a blank screen.
  const bare = await browser.newPage();
  await bare.evaluateOnNewDocument(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
      return type === "webgl2" ? null : getContext.call(this, type, ...rest);
    };
  });
  await bare.goto(url, { waitUntil: "load" });
  await sleep(500);
  const message = await bare.$eval("#message", (m) => m.textContent);
  check(/WebGL 2 is needed/.test(message), `without WebGL 2 the page says so ("${message.slice(0, 40)}...")`);
  await bare.close();

  // The desktop build on the same machine, for comparison: its window on SDL's offscreen driver and
  // Mesa's software renderer, the bot playing the arena (the page's arena above has no bot).
  const desktop = join(root, "build", "default", "fogshot");
  if (existsSync(desktop)) {
    const data = await mkdtemp(join(tmpdir(), "fogshot-desktop-"));
    try {
      const run = spawnSync(desktop, ["--autoplay", "--verbose", "--show-fps", "--frames", "300", "--data-dir", data], {
        env: { ...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy" },
        encoding: "utf8", stdio: ["ignore", "pipe", "pipe"], timeout: 120000,
      });
      const line = `${run.stdout}\n${run.stderr}`.split("\n").find((l) => /^\[info\] Window \d+x\d+, (limited to|uncapped)/.test(l));
      const last = `${run.stderr}`.trim().split("\n").pop();
      console.log(`web: desktop build beside it: ${line ? line.replace(/^\[info\] /, "") : `no frame rate (${last})`}`);
    } finally {
      await rm(data, { recursive: true, force: true });
    }
  }
  console.log(`web: screenshots in ${artifacts}`);
  exitCode = failed === 0 ? 0 : 1;
} catch (e) {
  failed++;
  console.log(`FAIL ${e.stack || e}`);
  console.log(lines.slice(-40).join("\n"));
} finally {
  await browser.close();
  server.close();
  await rm(profile, { recursive: true, force: true });
}
console.log(`web: the browser test took ${((Date.now() - testStart) / 1000).toFixed(0)} s`);
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
