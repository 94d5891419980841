// The web version in headless Chromium on a phone's screen: it loads to normal level 1, a touch
// drag on the joystick fires the rocket and wins the level along the stored solution, the save
// survives a reload, the page follows a rotation, and what it draws is a picture.
import assert from "node:assert/strict";
import { readFile, writeFile } from "node:fs/promises";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import {
  buildFolder,
  canvasSize,
  launchBrowser,
  onCanvas,
  phone,
  pictureColours,
  probe,
  recordLoadingBar,
  servePage,
  storedSaveTime,
  tap,
  waitForState,
} from "./browser.mjs";

const solutionFile = new URL("../../assets/solutions/Normal Level (1).txt", import.meta.url);
const kStatePassed = 2;

// The direction and the hold of the solution's one shot ("press ANGLE", then "wait SECONDS").
async function storedShot() {
  const text = await readFile(solutionFile, "utf8");
  const press = /^press\s+(-?[\d.]+)/m.exec(text);
  const hold = /^press[^\n]*\n\s*wait\s+([\d.]+)/m.exec(text);
  assert.ok(press && hold, "the stored solution of level 1 is one press and a wait");
  return { degrees: Number(press[1]), seconds: Number(hold[1]) };
}

// A level in play with the joystick shown. A home screen, when the game opens on one, is left
// through its play button.
async function reachPlay(page) {
  return waitForState(
    page,
    (state) => {
      const play = state.buttons?.find((button) => /^(button[ _]?)?play([ _]?button)?$/i.test(button.name));
      // Until the home screen has gone, it takes the touches.
      if (state.playing && state.levelLoaded && state.joystick?.shown && !play) return true;
      if (play && !state.playing) return tap(page, play.at).then(() => false);
      return false;
    },
    60,
    "a level in play",
  );
}

// The phone of the screenshot, and a smaller one at a fractional ratio: touches must land at
// every scale the canvas is drawn at.
const screens = [phone, { width: 360, height: 640, deviceScaleFactor: 1.5, isMobile: true, hasTouch: true }];

for (const screen of screens) {
  describe(`the web page on a ${screen.width}×${screen.height} screen at pixel ratio ${screen.deviceScaleFactor}`, () => {
    let server;
    let browser;
    let page;
    let coinsAtStart;

    before(async () => {
      server = await servePage();
      browser = await launchBrowser();
      page = await browser.newPage();
      page.on("pageerror", (error) => console.error("page error:", error.message));
      page.on("console", (message) => message.type() === "error" && console.error("page console:", message.text()));
      page.on("response", (response) => response.status() >= 400 && console.error("page request:", response.status(), response.url()));
      await page.setViewport(screen);
      // A network slow enough for the loading bar to show the download's steps.
      await page.emulateNetworkConditions({ download: 6_000_000, upload: 6_000_000, latency: 20 });
      await recordLoadingBar(page);
      await page.goto(server.url);
    });
    after(async () => {
      await browser?.close();
      await server?.close();
    });

    test("loads to normal level 1, drawn at the device's pixel ratio", async () => {
      const state = await reachPlay(page);
      assert.equal(state.mode, 0);
      assert.equal(state.level, 1);
      assert.notEqual(state.normalLevel1, kStatePassed, "a fresh browser has not passed level 1");
      await page.emulateNetworkConditions(null);
      const canvas = await canvasSize(page);
      assert.deepEqual(canvas, [screen.width * screen.deviceScaleFactor, screen.height * screen.deviceScaleFactor].map(Math.floor));
    });

    test("the loading bar followed the data file's download and went once the game ran", async () => {
      const seen = await page.evaluate(() => window.loadingSeen);
      assert.ok(seen.some((percent) => percent > 0 && percent < 100), `steps between 0 and 100: ${seen}`);
      assert.deepEqual(seen, [...seen].sort((a, b) => a - b), "it never goes back");
      assert.equal(seen.at(-1), 100);
      assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("loading")).display), "none");
    });

    test("a touch drag on the joystick fires the rocket and wins level 1 along the stored solution", async () => {
      // As the stored solution's wait-ready: a press right after the level starts would not launch.
      const before = await waitForState(page, (state) => state.readyToLaunch, 10, "the rocket ready to launch");
      coinsAtStart = before.coins;
      const shot = await storedShot();
      const base = await onCanvas(page, before.joystick.at);
      const reach = before.joystick.range * base.width;
      const radians = (shot.degrees * Math.PI) / 180;
      const touch = page.touchscreen;
      const shotTime = await page.evaluate(() => Date.now());
      await touch.touchStart(base.x, base.y);
      for (let step = 1; step <= 5; ++step) {
        await touch.touchMove(base.x + (reach * step * Math.cos(radians)) / 5, base.y - (reach * step * Math.sin(radians)) / 5);
      }
      await new Promise((resolve) => setTimeout(resolve, shot.seconds * 1000));
      await touch.touchEnd();

      const fired = await waitForState(page, (state) => state.shotsLeft < before.shotsLeft, 5, "the rocket fired");
      assert.equal(fired.shotsLeft, before.shotsLeft - 1, "one drag is one shot");
      // The win sequence records the pass and pays the stars' coins a moment after the last enemy goes.
      const won = await waitForState(
        page,
        (state) => state.win && state.normalLevel1 === kStatePassed && state.coins > coinsAtStart,
        30,
        "level 1 won and paid",
      );
      assert.equal(won.level, 1);
      assert.equal(won.playing, false);
      assert.equal(await page.evaluate(() => Module.SDL2?.audioContext?.state), "running", "sound resumed with the first touch");
      assert.equal(await page.evaluate(() => document.fullscreenElement?.tagName), "HTML", "full screen from the first touch");

      // Written through to the browser's storage by the commit itself, with the page still shown.
      const end = Date.now() + 5000;
      while ((await storedSaveTime(page)) < shotTime && Date.now() < end) await new Promise((resolve) => setTimeout(resolve, 100));
      assert.ok((await storedSaveTime(page)) >= shotTime, "the win's save reached IndexedDB without the page being hidden");
    });

    test("the passed level and the coins are still there after a reload", async () => {
      const saved = await probe(page);
      assert.equal(saved.normalLevel1, kStatePassed);
      assert.ok(saved.coins > coinsAtStart, "the win paid coins: a lost save would show fewer");
      await page.reload();
      const reloaded = await waitForState(page, (state) => state.levelLoaded !== undefined, 60, "the game after the reload");
      assert.equal(reloaded.normalLevel1, kStatePassed);
      assert.equal(reloaded.coins, saved.coins);
    });

    test("sound that the browser suspended again resumes with the next touch", async () => {
      const state = () => page.evaluate(() => Module.SDL2.audioContext.state);
      await waitForState(page, (game) => game.buttons?.some((button) => button.name === "play"), 30, "the home screen");
      const title = { x: 0.5, y: 0.2 }; // no button there
      await tap(page, title);
      await page.evaluate(() => Module.SDL2.audioContext.suspend());
      assert.equal(await state(), "suspended");
      await tap(page, title);
      const end = Date.now() + 2000;
      while ((await state()) !== "running" && Date.now() < end) await new Promise((resolve) => setTimeout(resolve, 50));
      assert.equal(await state(), "running");
    });

    test("back on the home screen asks nothing, since a page cannot quit", async () => {
      await page.keyboard.press("Escape");
      await new Promise((resolve) => setTimeout(resolve, 500));
      const names = (await probe(page)).buttons.map((button) => button.name);
      assert.ok(names.includes("play"), `still the home screen: ${names}`);
      assert.ok(!names.includes("yes"), `no question to quit: ${names}`);
    });

    test("the canvas follows a turn to landscape and back", async () => {
      for (const shape of [{ ...screen, width: screen.height, height: screen.width }, screen]) {
        await page.setViewport(shape);
        const expected = [shape.width * shape.deviceScaleFactor, shape.height * shape.deviceScaleFactor].map(Math.floor);
        const end = Date.now() + 5000;
        let size;
        do {
          await new Promise((resolve) => setTimeout(resolve, 100));
          size = await canvasSize(page);
        } while (Date.now() < end && (size[0] !== expected[0] || size[1] !== expected[1]));
        assert.deepEqual(size, expected, `a ${shape.width}×${shape.height} screen`);
      }
    });

    if (screen === phone) test("a screenshot at 390×844 and pixel ratio 3 shows a picture", async () => {
      await reachPlay(page);
      const png = await page.screenshot({ type: "png" });
      await writeFile(join(buildFolder, "phone-390x844.png"), png);
      const colours = await pictureColours(browser, png);
      assert.equal(colours.width, 1170);
      assert.equal(colours.height, 2532);
      assert.ok(colours.distinct > 100, `${colours.distinct} colours`);
      assert.ok(colours.commonest < 0.9, `the commonest colour covers ${Math.round(colours.commonest * 100)}%`);
    });
  });
}
