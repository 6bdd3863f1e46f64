// Opens the web version in headless Chromium and waits for the main menu, touches "Français", and
// after a reload finds the choice in the settings kept in IndexedDB; then touches its way to a classic
// match and waits for the board: node main_menu.mjs SITE-DIR SCREENSHOT.png (the menu after the
// reload; the board beside it, NAME-board.png). The page is served on a free loopback port.
import { spawn, execFileSync } from "node:child_process";
import { chromium } from "playwright-core";

const [site, screenshot] = process.argv.slice(2);
if (!site || !screenshot) {
  console.error("usage: node main_menu.mjs SITE-DIR SCREENSHOT.png");
  process.exit(2);
}

// The browser on PATH, or the one CHROMIUM names.
const browserPath = process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();

const server = spawn("python3", ["-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory", site, "0"]);
const port = await new Promise((resolve, reject) => {
  server.stdout.on("data", (chunk) => {
    const found = /port (\d+)/.exec(chunk.toString());
    if (found) resolve(Number(found[1]));
  });
  server.on("exit", (code) => reject(new Error(`the server ended (${code})`)));
});

// Without the background services' flags Chromium calls out of a closed network at every start.
const browser = await chromium.launch({
  executablePath: browserPath,
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync"],
});
let failed = false;
try {
  // A phone held across: the 16:9 picture fills it.
  const page = await browser.newPage({ viewport: { width: 844, height: 390 }, hasTouch: true });
  page.on("console", (message) => console.log(`page: ${message.text()}`));
  page.on("pageerror", (error) => {
    console.error(`page error: ${error.message}`);
    failed = true;
  });
  await page.goto(`http://127.0.0.1:${port}/index.html`);
  await page.waitForSelector('body[data-scene="Main Menu"]', { timeout: 60000 });
  // The menu's entrance animation ends before it answers touches.
  await page.waitForTimeout(1500);
  // The language panel's "Français", where the 16:9 picture fills this viewport's height.
  const kept = await page.evaluate(() => window.semaillesDataKept || 0);
  await page.touchscreen.tap(162, 314);
  await page.waitForFunction((before) => (window.semaillesDataKept || 0) > before, kept, { timeout: 10000 });

  await page.reload();
  await page.waitForSelector('body[data-scene="Main Menu"]', { timeout: 60000 });
  const stored = await page.evaluate(() =>
    FS.readdir("/data").filter((name) => name.startsWith("settings"))
      .map((name) => new TextDecoder("latin1").decode(FS.readFile(`/data/${name}`))).join(""));
  if (!stored.includes("langueChoisie")) throw new Error("the language chosen is not in the settings after a reload");
  await page.waitForTimeout(1500);
  await page.screenshot({ path: screenshot });
  console.log(`main menu reached, the language kept across a reload; screenshot in ${screenshot}`);

  // Play, past the map's introduction, Classic; offline, one player, the standard layout, Avion.
  const path = [[422, 135, 3000], [703, 362, 2000], [156, 114, 2500], [459, 59, 1500], [381, 130, 1500],
                [381, 200, 1500], [459, 270, 0]];
  for (const [x, y, settle] of path) {
    await page.touchscreen.tap(x, y);
    await page.waitForTimeout(settle);
  }
  await page.waitForSelector('body[data-scene="Jeu"]', { timeout: 20000 });
  await page.waitForTimeout(3000);
  const board = screenshot.replace(/\.png$/, "") + "-board.png";
  await page.screenshot({ path: board });
  console.log(`a classic match opened; the board in ${board}`);
} catch (error) {
  console.error(`no main menu: ${error.message}`);
  failed = true;
} finally {
  await browser.close();
  server.kill();
}
process.exit(failed ? 1 : 0);
