// Opens built albums in headless Chromium and walks them as a visitor does.
//   node check_album.mjs <screenshot folder> <album.json>...
// Each album.json comes from make_album and holds the texts as they were typed.

import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { chromium } from "playwright-core";

const HOME = "На исходную";
const BACK = "Назад";
const FORWARD = "Вперед";

let failures = 0;

function check(condition, what) {
  if (!condition) {
    failures++;
    console.error(`FAIL: ${what}`);
  }
}

function checkEqual(actual, expected, what) {
  check(actual === expected, `${what}: got ${JSON.stringify(actual)}, want ${JSON.stringify(expected)}`);
}

// How a browser shows a text of the page: runs of blanks and line breaks as one blank.
function shown(text) {
  return text.replace(/\s+/g, " ").trim();
}

function systemChromium() {
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  } catch {
    throw new Error("chromium is not on PATH: run scripts/setup.sh test");
  }
}

function pageName(page) {
  return path.basename(new URL(page.url()).pathname);
}

async function checkImagesLoaded(page, where) {
  const broken = await page.$$eval("img", (images) =>
    images.filter((image) => !image.complete || image.naturalWidth === 0).map((image) => image.getAttribute("src")),
  );
  checkEqual(broken.join(", "), "", `${where}: pictures that did not load`);
  return page.$$eval("img", (images) => images.length);
}

async function checkCommon(page, album, where) {
  checkEqual(await page.evaluate(() => document.characterSet), "windows-1251", `${where}: character set`);
  checkEqual(
    await page.evaluate(() => getComputedStyle(document.body).backgroundColor),
    album.background,
    `${where}: background`,
  );
  check(shown(await page.innerText("body")).includes(shown(album.title)), `${where}: album title shown`);
  await checkImagesLoaded(page, where);
}

async function checkStartPage(page, album, where) {
  await checkCommon(page, album, where);
  checkEqual(await page.title(), album.title, `${where}: page title`);
  const body = shown(await page.innerText("body"));
  check(body.includes(shown(album.description)), `${where}: description reads as typed`);
  const entries = await page.$$eval("a[href] > img", (images) =>
    images.map((image) => ({
      href: image.parentElement.getAttribute("href"),
      src: image.getAttribute("src"),
      alt: image.alt,
      width: image.width,
      height: image.height,
    })),
  );
  checkEqual(entries.length, album.pages.length, `${where}: entries`);
  album.pages.forEach((photo, index) => {
    const k = index + 1;
    const entry = entries[index] ?? {};
    checkEqual(entry.href, `n${k}.htm`, `${where}: entry ${k} link`);
    checkEqual(entry.src, album.thumbnails ? `n${k}-m.jpg` : `n${k}.jpg`, `${where}: entry ${k} picture`);
    checkEqual(entry.alt, photo.photoTitle, `${where}: entry ${k} alt text`);
    checkEqual(`${entry.width}x${entry.height}`, "150x105", `${where}: entry ${k} picture size`);
    check(body.includes(shown(photo.photoTitle)), `${where}: entry ${k} title shown`);
  });
}

async function buttonAlts(page) {
  return page.$$eval("a > img[src$='-bt.gif']", (images) => images.map((image) => image.alt));
}

async function checkPhotoPage(page, album, label, k) {
  const where = `${label} n${k}.htm`;
  const photo = album.pages[k - 1];
  await checkCommon(page, album, where);
  checkEqual(await page.title(), photo.pageTitle, `${where}: page title`);
  const body = shown(await page.innerText("body"));
  check(body.includes(shown(photo.photoTitle)), `${where}: photo title shown`);
  check(body.includes(shown(photo.comment)), `${where}: comment shown`);
  const picture = await page.$(`img[src='n${k}.jpg']`);
  checkEqual(picture && (await picture.getAttribute("alt")), photo.photoTitle, `${where}: photo alt text`);
  // The tag ends where it should: nothing of it shows as text.
  check(!body.includes('">'), `${where}: no tag shown as text`);
  const wanted = [HOME];
  if (k > 1) wanted.push(BACK);
  if (k < album.pages.length) wanted.push(FORWARD);
  checkEqual((await buttonAlts(page)).join(" | "), wanted.join(" | "), `${where}: buttons`);
  if (album.webCopies) await checkWebCopy(page, album, where, k);
}

// A web copy as the page draws it: the photo in its box, upright, in its own
// proportions, and around it the page's colour.
async function checkWebCopy(page, album, where, k) {
  const drawn = await page.evaluate((src) => {
    const image = document.querySelector(`img[src='${src}']`);
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0, image.width, image.height);
    const { data } = context.getImageData(0, 0, canvas.width, canvas.height);
    const at = (x, y) => Array.from(data.slice(4 * (y * canvas.width + x), 4 * (y * canvas.width + x) + 3));
    const corner = at(1, 1);
    const isPhoto = (x, y) => at(x, y).reduce((sum, value, i) => sum + Math.abs(value - corner[i]), 0) > 90;
    const row = Math.floor(canvas.height / 2);
    const column = Math.floor(canvas.width / 2);
    let left = 0, right = canvas.width - 1, top = 0, bottom = canvas.height - 1;
    while (left < right && !isPhoto(left, row)) left++;
    while (right > left && !isPhoto(right, row)) right--;
    while (top < bottom && !isPhoto(column, top)) top++;
    while (bottom > top && !isPhoto(column, bottom)) bottom--;
    const height = bottom - top + 1;
    return {
      box: [canvas.width, canvas.height],
      corner,
      width: right - left + 1,
      height,
      upper: at(column, top + Math.floor(height / 10)),
      lower: at(column, bottom - Math.floor(height / 10)),
    };
  }, `n${k}.jpg`);
  checkEqual(drawn.box.join("x"), "600x410", `${where}: photo box`);
  const background = album.background.match(/\d+/g).map(Number);
  check(drawn.corner.every((value, i) => Math.abs(value - background[i]) <= 6), `${where}: border ${drawn.corner} in the page colour`);
  const aspect = drawn.width / drawn.height;
  const wanted = album.pages[k - 1].aspect;
  check(Math.abs(aspect / wanted - 1) < 0.03, `${where}: photo drawn ${drawn.width}x${drawn.height}, want aspect ${wanted.toFixed(3)}`);
  check(drawn.upper[0] > 150 && drawn.upper[2] < 100, `${where}: red band on top (${drawn.upper})`);
  check(drawn.lower[2] > 150 && drawn.lower[0] < 100, `${where}: blue below (${drawn.lower})`);
}

// Clicks what the selector finds and checks where the click leads; false when
// the walk cannot go on.
async function go(page, selector, to, what) {
  const from = pageName(page);
  const target = await page.$(selector);
  if (target === null) {
    check(false, `${what}: nothing to click on ${from}`);
    return false;
  }
  await Promise.all([page.waitForEvent("load"), target.click()]);
  checkEqual(pageName(page), to, `${what} from ${from}`);
  return pageName(page) === to;
}

function button(alt) {
  return `img[alt='${alt}']`;
}

async function checkAlbum(page, album, label, screenshotPrefix) {
  const count = album.pages.length;
  await page.goto(pathToFileURL(path.join(album.albumFolder, "start.htm")).href);
  await checkStartPage(page, album, `${label} start.htm`);
  await page.screenshot({ path: `${screenshotPrefix}-start.png`, fullPage: true });
  if (!(await go(page, "a[href='n1.htm']", "n1.htm", `${label}: the first entry`))) return;

  for (let k = 1; k <= count; k++) {
    await checkPhotoPage(page, album, label, k);
    if (k === 2) await page.screenshot({ path: `${screenshotPrefix}-photo.png` });
    if (k < count && !(await go(page, button(FORWARD), `n${k + 1}.htm`, `${label}: "${FORWARD}"`))) return;
  }
  for (let k = count; k > 1; k--) {
    if (!(await go(page, button(BACK), `n${k - 1}.htm`, `${label}: "${BACK}"`))) return;
  }
  await go(page, button(HOME), "start.htm", `${label}: "${HOME}"`);
}

const [screenshotFolder, ...albumFiles] = process.argv.slice(2);
if (!screenshotFolder || albumFiles.length === 0) {
  console.error("usage: node check_album.mjs <screenshot folder> <album.json>...");
  process.exit(2);
}

const browser = await chromium.launch({
  executablePath: systemChromium(),
  headless: true,
  // Pages read their own pictures back for the web copies' check.
  args: ["--allow-file-access-from-files", "--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync"],
});
try {
  const page = await browser.newPage({ viewport: { width: 1024, height: 700 } });
  page.setDefaultTimeout(10000);
  page.on("pageerror", (error) => check(false, `script error on ${page.url()}: ${error.message}`));
  for (const file of albumFiles) {
    const album = JSON.parse(readFileSync(file, "utf8"));
    const label = album.label;
    await checkAlbum(page, album, label, path.join(screenshotFolder, label));
  }
} finally {
  await browser.close();
}

console.log(`${albumFiles.length} albums checked, ${failures} failures`);
process.exit(failures === 0 ? 0 : 1);
