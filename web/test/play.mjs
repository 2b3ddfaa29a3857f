// Plays the web build in headless Chromium, as a person's browser would load it, and checks what
// matters: the title screen is drawn; the bot plays one café day in the page exactly as the desktop
// program plays it headless with the same seed (every line of the game's trace the same, so the
// same score); the savings survive a reload and a restart of the browser; a bad address gets its
// lines and the game still starts; the page works offline once loaded; and how soon the first frame
// shows. Run by tools/web-test.sh:
//   node web/test/play.mjs --url URL --native-trace FILE --native-title PNG --out FOLDER
import fs from 'node:fs';
import path from 'node:path';
import {Browser} from './cdp.mjs';
import {colourSummary, decodePng, meanBrightness} from './png.mjs';

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, word, i, all) => {
  if (word.startsWith('--')) pairs.push([word.slice(2), all[i + 1]]);
  return pairs;
}, []));
for (const needed of ['url', 'native-trace', 'native-title', 'out']) {
  if (!args[needed]) {
    console.error(`play.mjs: --${needed} is needed`);
    process.exit(2);
  }
}
const site = args.url.replace(/\/?$/, '/');
const out = args.out;
fs.mkdirSync(out, {recursive: true});
const SEED = 3;
const MINUTE = 60000;

let passed = 0, failed = 0;
const notes = [];
async function check(name, body) {
  const started = Date.now();
  try {
    let note;
    try {
      note = await body();
    } finally {
      for (const tab of openTabs.splice(0)) await tab.close().catch(() => {});
    }
    passed++;
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)${note ? ': ' + note : ''}`);
    if (note) notes.push(`${name}: ${note}`);
  } catch (error) {
    failed++;
    console.log(`FAIL ${name}: ${error.message}`);
  }
}
function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// A drawn picture, not the loading cover or an empty page.
function expectDrawn(png, file) {
  fs.writeFileSync(path.join(out, file), png);
  const summary = colourSummary(decodePng(png));
  expect(summary.colours > 500 && summary.commonestShare < 0.6,
         `${file} looks empty: ${summary.colours} colours, the commonest on ${(100 * summary.commonestShare).toFixed(0)} % of it`);
  return summary;
}

// Each check's tab is closed after it, so no game keeps running behind the next one.
const openTabs = [];
async function openPage(browser, query) {
  const page = await browser.newPage();
  openTabs.push(page);
  // The desktop's default window, so the camera frames the café as the headless run does.
  await page.send('Emulation.setDeviceMetricsOverride', {width: 1280, height: 720, deviceScaleFactor: 1, mobile: false});
  await page.goto(site + query);
  return page;
}

// Once the game has ended its frames (the trace is closed, so written whole, only then), the page
// says the café has closed.
async function waitUntilClosed(page) {
  for (let i = 0; i < 100; i++) {
    if (await page.evaluate("!document.getElementById('closed').hidden")) return;
    await sleepFor(100);
  }
  throw new Error('the page does not say the café has closed');
}
const sleepFor = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const STORED = /^catcafe: stored progress: slot (\d+), day (\d+), savings (\d+)$/;
const pageErrors = (page) => page.lines.filter((l) => l.startsWith('page error'));

const profile = fs.mkdtempSync(path.join(out, 'profile-'));
let browser = await Browser.launch({profile});
let dayScore = null, dayGoal = null, settingsAfterDay = null;
const readSettings = (page) => page.evaluate("FS.readFile('/data/settings.txt', {encoding: 'utf8'})");

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A click of the mouse at a point of the page (1280x720, where the title lays its menu out).
async function click(page, x, y) {
  await page.send('Input.dispatchMouseEvent', {type: 'mouseMoved', x, y});
  await sleep(100);
  await page.send('Input.dispatchMouseEvent', {type: 'mousePressed', x, y, button: 'left', clickCount: 1});
  await sleep(100);
  await page.send('Input.dispatchMouseEvent', {type: 'mouseReleased', x, y, button: 'left', clickCount: 1});
}
// A finger's tap at a point of the page, then two seconds for what it opened.
async function touch(page, x, y) {
  await page.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
  await sleep(150);
  await page.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await sleep(2000);
}
// The music volume in the data folder's settings file (NaN while none is written).
async function storedMusic(page) {
  const settings = await page.evaluate("FS.analyzePath('/data/settings.txt').exists ? FS.readFile('/data/settings.txt', {encoding: 'utf8'}) : ''");
  return Number((settings.match(/^Music=(\d+)$/m) || [])[1]);
}
// On the title's Settings page: clicks the music slider until the settings file says `volume`
// (the track's ends found from two clicks, so a moved slider is still found), and returns as soon
// as the file has it.
async function setMusicOnTitle(page, volume) {
  const clickAndRead = async (x) => {
    const before = await storedMusic(page);
    await click(page, x, 410);
    for (let i = 0; i < 100; i++) {
      const now = await storedMusic(page);
      if (!Object.is(now, before)) return now;  // (NaN while the file has no volume yet)
      await sleep(50);
    }
    return before;
  };
  const [x1, x2] = [560, 760];
  const [v1, v2] = [await clickAndRead(x1), await clickAndRead(x2)];
  if (!(v2 > v1)) fs.writeFileSync(path.join(out, 'music-slider.png'), await page.screenshot());
  expect(v2 > v1, `the music slider does not answer clicks (${v1} at x ${x1}, ${v2} at x ${x2}; music-slider.png)`);
  let x = x1 + (volume - v1) * (x2 - x1) / (v2 - v1);
  for (let attempt = 0; attempt < 4; attempt++) {
    const got = await clickAndRead(Math.round(x));
    if (got === volume) return;
    x += (volume - got) * (x2 - x1) / (v2 - v1);
  }
  fs.writeFileSync(path.join(out, 'music-slider.png'), await page.screenshot());
  throw new Error(`the music slider does not reach ${volume} (music-slider.png)`);
}
// Opens the page on the title at 1280x720 and its Settings page.
async function openSettings(browser) {
  const page = await openPage(browser, '');
  await page.waitForLine(STORED, {timeoutMs: MINUTE});
  await sleep(3000);  // past the title's fade-in
  await click(page, 640, 580);  // Settings
  await sleep(800);
  return page;
}

// How many blocks SDL's audio renders over `ms`, and how many of them are not silent.
function soundBlocks(page, ms) {
  return page.evaluate(`(async () => {
    const node = Module.SDL2.audio.scriptProcessorNode;
    const play = node.onaudioprocess;
    let blocks = 0, heard = 0;
    node.onaudioprocess = (e) => {
      play(e);
      blocks++;
      if (e.outputBuffer.getChannelData(0).some((v) => Math.abs(v) > 1e-4)) heard++;
    };
    await new Promise((resolve) => setTimeout(resolve, ${ms}));
    node.onaudioprocess = play;
    return [blocks, heard];
  })()`);
}
// The game's clock and the page's audio clock, each read twice `ms` apart.
async function clocksOver(page, ms) {
  const read = () => page.evaluate('[Module._catcafe_game_time(), Module.SDL2.audioContext.currentTime, Module.SDL2.audioContext.state]');
  const [game0, audio0] = await read();
  await sleep(ms);
  const [game1, audio1, state] = await read();
  return {game: game1 - game0, audio: audio1 - audio0, state};
}

// On the real clock: the page's display frames (requestAnimationFrame) hardly run on a clock that
// races ahead, so the title's fade would still be covering it.
await check('the title screen is drawn as on the desktop', async () => {
  const page = await openPage(browser, '');
  const stored = (await page.waitForLine(STORED, {timeoutMs: MINUTE})).match(STORED);
  expect(stored[2] === '0' && stored[3] === '0', `a new browser holds progress already: ${stored[0]}`);
  await sleep(3000);  // past the title's fade-in
  const shot = await page.screenshot();
  const summary = expectDrawn(shot, 'title.png');
  // As bright as the desktop's title at the same moment: no cover left over it.
  const web = meanBrightness(decodePng(shot));
  const desktop = meanBrightness(decodePng(fs.readFileSync(args['native-title'])));
  expect(web > 0.9 * desktop, `the page's title is darker than the desktop's: brightness ${web.toFixed(0)} against ${desktop.toFixed(0)}`);
  expect(pageErrors(page).length === 0, pageErrors(page).join('; '));
  return `title.png, ${summary.colours} colours, brightness ${web.toFixed(0)} (desktop ${desktop.toFixed(0)})`;
});

// A volume changed and the page gone at once (a reload; the browser closed): the change is kept,
// though IndexedDB may not have finished writing it (the page keeps its own copy until it has).
await check('a settings change survives an immediate reload and a browser restart', async () => {
  const own = fs.mkdtempSync(path.join(out, 'profile-'));
  let other = await Browser.launch({profile: own});
  try {
    let page = await openSettings(other);
    await setMusicOnTitle(page, 42);
    await page.goto(site);
    await page.waitForLine(STORED, {timeoutMs: MINUTE});
    const reloaded = await storedMusic(page);
    expect(reloaded === 42, `Music=42, then a reload: the store says ${reloaded}`);
    const putBack = page.lines.some((l) => /put back from the page's copy/.test(l));
    await page.close();
    page = await openSettings(other);
    await setMusicOnTitle(page, 24);
    await other.close();
    other = await Browser.launch({profile: own});
    page = await openPage(other, '');
    await page.waitForLine(STORED, {timeoutMs: MINUTE});
    const restarted = await storedMusic(page);
    expect(restarted === 24, `Music=24, then the browser closed: the store says ${restarted} after its restart`);
    return `42 after the reload${putBack ? " (put back from the page's copy)" : ''}, 24 after the restart`;
  } finally {
    await other.close();
  }
});

// A finger on a phone's screen: "New Game", then "Open the café" (where the title lays them out at
// 1280x720); the new game is stored as the café opens.
await check('taps on a touch screen start the sound and a new game', async () => {
  const touchProfile = fs.mkdtempSync(path.join(out, 'profile-'));
  const phone = await Browser.launch({profile: touchProfile});
  try {
    const page = await phone.newPage();
    await page.send('Emulation.setDeviceMetricsOverride', {width: 1280, height: 720, deviceScaleFactor: 1, mobile: true});
    await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 2});
    await page.goto(site);
    await page.waitForLine(STORED, {timeoutMs: MINUTE});
    await sleep(3000);
    const sound = () => page.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'");
    const soundBefore = await sound();
    const tap = (x, y) => touch(page, x, y);
    await tap(640, 463);  // New Game
    // Browsers hold sound back until the player's first tap; it plays from then on, the menu's
    // music at once (nothing was queued up while it waited).
    const soundAfter = await sound();
    expect(soundBefore === 'suspended' && soundAfter === 'running', `the sound was ${soundBefore}, then ${soundAfter}`);
    const [blocks, heard] = await soundBlocks(page, 1000);
    expect(blocks > 0 && heard > blocks / 2, `after the tap ${heard} of ${blocks} sound blocks were heard`);
    const flood = page.lines.filter((l) => /voices are sounding/.test(l)).length;
    expect(flood === 0, `${flood} sounds were dropped for want of a voice`);
    expectDrawn(await page.screenshot(), 'touch-waiter.png');
    const savesBefore = page.lines.filter((l) => /progress saved/.test(l)).length;
    await tap(815, 617);  // Open the café
    const saved = () => page.lines.filter((l) => /progress saved/.test(l)).length > savesBefore;
    for (let i = 0; i < 50 && !saved(); i++) await sleep(100);
    expect(saved(), 'nothing was saved after the taps');
    const settings = await readSettings(page);
    const day = Number((settings.match(/^DayNumber0=(\d+)$/m) || [])[1]);
    expect(day >= 1, `no new game in the store after the taps:\n${settings}`);
    expectDrawn(await page.screenshot(), 'touch-cafe.png');
    return `sound ${soundBefore}, then ${soundAfter} (${heard} of ${blocks} blocks heard); day ${day} stored; touch-waiter.png, touch-cafe.png`;
  } finally {
    await phone.close();
  }
});

await check('a phone held upright is asked to turn sideways', async () => {
  const page = await browser.newPage();
  openTabs.push(page);
  await page.send('Emulation.setDeviceMetricsOverride', {width: 390, height: 844, deviceScaleFactor: 3, mobile: true});
  await page.goto(site);
  await page.waitForLine(STORED, {timeoutMs: MINUTE});
  const shown = await page.evaluate("getComputedStyle(document.getElementById('rotate')).display");
  expect(shown === 'flex', `the request to turn is ${shown}`);
  fs.writeFileSync(path.join(out, 'portrait.png'), await page.screenshot());
  await page.send('Emulation.setDeviceMetricsOverride', {width: 844, height: 390, deviceScaleFactor: 3, mobile: true});
  await sleep(500);
  const turned = await page.evaluate("getComputedStyle(document.getElementById('rotate')).display");
  expect(turned === 'none', `turned sideways, the request to turn is still ${turned}`);
  expectDrawn(await page.screenshot(), 'landscape.png');
  return 'portrait.png, landscape.png';
});

// A day in play, then the phone turned upright (the cover asks to turn it back), then the page
// hidden: each time the day's clock and the audio clock stand still; turned back or shown again,
// the sound goes on and the day waits behind its pause menu for the player.
await check('the upright cover and a hidden page pause the day and the sound', async () => {
  const phone = await Browser.launch({profile: fs.mkdtempSync(path.join(out, 'profile-'))});
  try {
    const page = await phone.newPage();
    const landscape = {width: 1280, height: 720, deviceScaleFactor: 1, mobile: true};
    await page.send('Emulation.setDeviceMetricsOverride', landscape);
    await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 2});
    await page.goto(site);
    await page.waitForLine(STORED, {timeoutMs: MINUTE});
    await sleep(3000);
    const tap = (x, y) => touch(page, x, y);
    await tap(640, 463);  // New Game
    await tap(815, 617);  // Open the café
    await sleep(5000);  // the café open and the day begun
    let playing = await clocksOver(page, 1000);
    for (let i = 0; i < 10 && !(playing.game > 0); i++) playing = await clocksOver(page, 1000);
    expect(playing.game > 0 && playing.audio > 0, `the day does not run: ${JSON.stringify(playing)}`);
    const still = async (when) => {
      const clocks = await clocksOver(page, 1500);
      expect(clocks.game === 0 && clocks.audio === 0 && clocks.state === 'suspended',
             `${when}: the day's clock moved ${clocks.game.toFixed(2)} s, the audio clock ${clocks.audio.toFixed(2)} s (${clocks.state})`);
    };
    const resumedButPaused = async (when) => {
      const clocks = await clocksOver(page, 1500);
      expect(clocks.game === 0 && clocks.audio > 0 && clocks.state === 'running',
             `${when}: the day's clock moved ${clocks.game.toFixed(2)} s, the audio clock ${clocks.audio.toFixed(2)} s (${clocks.state})`);
    };
    await page.send('Emulation.setDeviceMetricsOverride', {width: 720, height: 1280, deviceScaleFactor: 1, mobile: true});
    await sleep(300);
    await still('held upright');
    await page.send('Emulation.setDeviceMetricsOverride', landscape);
    await sleep(300);
    await resumedButPaused('turned back');
    expectDrawn(await page.screenshot(), 'paused.png');
    const hide = (hidden) => page.evaluate(`Object.defineProperty(document, 'hidden', {value: ${hidden}, configurable: true});
      document.dispatchEvent(new Event('visibilitychange')); true`);
    await hide(true);
    await sleep(300);
    await still('hidden');
    await hide(false);
    await sleep(300);
    await resumedButPaused('shown again');
    return `the day ran ${playing.game.toFixed(2)} s in a second; still upright and hidden, paused after; paused.png`;
  } finally {
    await phone.close();
  }
});

// A phone in landscape with a notch on the left and a home bar below (the browser's safe-area
// insets): the game is drawn inside the safe area only, so the money counter, Pause and the menus
// are clear of them; the page's own colour fills the strips.
await check('the game keeps clear of the notch', async () => {
  const page = await browser.newPage();
  openTabs.push(page);
  const [width, height, scale, notch, bar] = [844, 390, 1.5, 47, 21];
  await page.send('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: scale, mobile: true});
  await page.send('Emulation.setSafeAreaInsetsOverride', {insets: {left: notch, right: notch, bottom: bar}});
  await page.goto(site);
  await page.waitForLine(STORED, {timeoutMs: MINUTE});
  await sleep(3000);
  const box = await page.evaluate("(() => { const r = Module.canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()");
  const wanted = [notch, 0, width - 2 * notch, height - bar];
  expect(box.every((v, i) => Math.abs(v - wanted[i]) < 1), `the game's canvas is at ${box.join(', ')}, not ${wanted.join(', ')}`);
  const shot = await page.screenshot();
  fs.writeFileSync(path.join(out, 'notch.png'), shot);
  const picture = decodePng(shot);
  const pageColour = [0x3b, 0x2a, 0x22];
  const at = (x, y) => [0, 1, 2].map((c) => picture.pixels[(y * picture.width + x) * picture.channels + c]);
  for (const [x, y] of [[2, 10], [Math.floor(notch * scale) - 2, 100], [picture.width - 2, 10], [300, picture.height - 2]]) {
    expect(at(x, y).every((v, c) => Math.abs(v - pageColour[c]) <= 2), `at ${x}, ${y} of notch.png the game draws (${at(x, y).join(', ')})`);
  }
  return `the canvas at ${box.join(', ')} of ${width}x${height}; notch.png`;
});

await check('the manifest names the page and icons a phone can add to its home screen', async () => {
  const manifest = await (await fetch(site + 'manifest.webmanifest')).json();
  expect(manifest.id && manifest.name && manifest.start_url && manifest.display && manifest.orientation === 'landscape',
         `the manifest lacks an id, name, start, display or landscape: ${JSON.stringify(manifest)}`);
  const sizes = [];
  for (const icon of manifest.icons) {
    const response = await fetch(new URL(icon.src, site));
    expect(response.ok, `${icon.src}: ${response.status}`);
    const png = decodePng(Buffer.from(await response.arrayBuffer()));
    expect(`${png.width}x${png.height}` === icon.sizes, `${icon.src} is ${png.width}x${png.height}, not ${icon.sizes}`);
    sizes.push(icon.sizes);
  }
  expect(sizes.includes('192x192') && sizes.includes('512x512'), `icons of ${sizes.join(', ')}`);
  const html = await (await fetch(site)).text();
  expect(/<link rel="manifest" href="manifest.webmanifest">/.test(html), 'the page does not link its manifest');
  return sizes.join(', ');
});

await check('the page is kept for offline play', async () => {
  const page = await openPage(browser, '');
  await page.waitForLine(STORED, {timeoutMs: MINUTE});
  // The files this build's service worker lists (tools/web.sh writes them into sw.js).
  const worker = await (await fetch(site + 'sw.js')).text();
  const files = JSON.parse(worker.match(/const FILES = (\[.*\]);/)[1].replace(/'/g, '"'));
  const kept = await page.evaluate(`(async () => {
    await navigator.serviceWorker.ready;
    const names = (await caches.keys()).filter((k) => k.startsWith('catcafe-'));
    if (names.length !== 1) return 'caches: ' + names.join(', ');
    const cache = await caches.open(names[0]);
    return (await cache.keys()).map((r) => new URL(r.url).pathname.replace(/^.*\\//, '')).sort().join(' ');
  })()`);
  const wanted = files.map((f) => f.replace(/^.*\//, '')).sort().join(' ');
  expect(kept === wanted, `the service worker keeps "${kept}", not "${wanted}"`);
  // Now without a network: the page and the game come from the cache.
  await page.send('Network.enable');
  await page.send('Network.emulateNetworkConditions', {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  await page.goto(site);
  await page.waitForLine(STORED, {timeoutMs: MINUTE});
  await page.send('Network.emulateNetworkConditions', {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  return `${files.length} files cached; the game starts offline`;
});

await check(`the bot plays the day of seed ${SEED} as the desktop does`, async () => {
  const page = await openPage(browser, `?autoplay=1&days=1&seed=${SEED}&trace=1`);
  await page.waitForLine(STORED, {timeoutMs: MINUTE});
  await page.advanceClock(60000, {timeoutMs: 5 * MINUTE});  // a minute into the day
  expectDrawn(await page.screenshot(), 'cafe.png');
  const ended = page.waitForLine(/as the page asked/, {timeoutMs: 10 * MINUTE});
  page.advanceClock(20 * MINUTE, {timeoutMs: 10 * MINUTE}).catch(() => {});
  await ended;
  // The end screen saves the day as it opens; the store has it once a save is written after that.
  const savedLine = /progress saved in the browser's storage/;
  const dayOverAt = page.lines.findIndex((l) => /^Day over: /.test(l));
  const savedAfterDay = () => page.lines.slice(dayOverAt).some((l) => savedLine.test(l));
  // The write to the store goes on from a timer of the page's, whose clock stands still once the
  // day's budget is spent: it is moved on a second at a time until the write is done.
  for (let i = 0; i < 60 && !savedAfterDay(); i++) await page.advanceClock(1000, {timeoutMs: MINUTE}).catch(() => {});
  expect(savedAfterDay(), 'the day was not saved to the store');
  await waitUntilClosed(page);
  // Opened again from the closed screen, the café is the plain page: the bot does not play again.
  const again = await page.evaluate("document.querySelector('#closed a').href");
  expect(again === site, `"Open it again" opens ${again}, not ${site}`);
  settingsAfterDay = await readSettings(page);
  const over = page.lines.map((l) => l.match(/^Day over: score (-?\d+), goal (-?\d+)$/)).find(Boolean);
  expect(over, 'no "Day over" line');
  [dayScore, dayGoal] = [Number(over[1]), Number(over[2])];

  const web = page.lines.filter((l) => l.startsWith('{'));
  fs.writeFileSync(path.join(out, 'web-trace.jsonl'), web.join('\n') + '\n');
  const native = fs.readFileSync(args['native-trace'], 'utf8').split('\n').filter(Boolean);
  const nativeEnd = native.findIndex((l) => JSON.parse(l).event === 'day_over');
  expect(nativeEnd >= 0, 'the native run did not end its day');
  const webEnd = web.findIndex((l) => JSON.parse(l).event === 'day_over');
  expect(webEnd >= 0, 'the page wrote no day_over event');
  for (let i = 0; i <= Math.max(nativeEnd, webEnd); i++) {
    expect(web[i] === native[i], `the traces part at line ${i + 1}:\n  page:    ${web[i]}\n  desktop: ${native[i]}`);
  }
  const nativeOver = JSON.parse(native[nativeEnd]);
  expect(nativeOver.score === dayScore && nativeOver.goal === dayGoal,
         `the page says score ${dayScore}, goal ${dayGoal}; the desktop ${nativeOver.score}, ${nativeOver.goal}`);
  expect(pageErrors(page).length === 0, pageErrors(page).join('; '));
  // The sound is held back all day (nobody tapped): no sound waits for it, none is dropped.
  const flood = page.lines.filter((l) => /voices are sounding/.test(l)).length;
  expect(flood === 0, `${flood} sounds were dropped for want of a voice while the sound was held back`);
  return `score ${dayScore} of goal ${dayGoal} at frame ${nativeOver.frame}; ${webEnd + 1} trace lines the same; cafe.png`;
});

await check('headless in the page (nothing drawn, no sound) plays the same day', async () => {
  const quiet = fs.mkdtempSync(path.join(out, 'profile-'));
  const other = await Browser.launch({profile: quiet});
  try {
    const page = await openPage(other, `?headless=1&autoplay=1&days=1&seed=${SEED}&trace=1`);
    await page.waitForLine(STORED, {timeoutMs: MINUTE});
    const ended = page.waitForLine(/as the page asked/, {timeoutMs: 5 * MINUTE});
    page.advanceClock(20 * MINUTE, {timeoutMs: 5 * MINUTE}).catch(() => {});
    await ended;
    await waitUntilClosed(page);
    const web = page.lines.filter((l) => l.startsWith('{'));
    const drawn = fs.readFileSync(path.join(out, 'web-trace.jsonl'), 'utf8').split('\n').filter(Boolean);
    expect(web.length === drawn.length && web.every((l, i) => l === drawn[i]),
           `the headless page wrote ${web.length} trace lines, the drawn one ${drawn.length}; first difference at line ${drawn.findIndex((l, i) => l !== web[i]) + 1}`);
    expect(page.lines.some((l) => /^Audio: no sound device \(a headless run\)/.test(l)), 'the headless page opened a sound device');
  } finally {
    await other.close();
  }
});

// Two tabs of the café: the first keeps the store; the second says so and waits, reading and writing
// nothing (it would play on an old copy and write it over the first's progress); once the first
// closes, the second opens on the first's progress.
await check('a second tab waits for the first and opens on its progress', async () => {
  const first = await openSettings(browser);
  const second = await openPage(browser, '');
  await second.waitForLine(/the café is open in another tab/, {timeoutMs: MINUTE});
  const told = await second.evaluate("getComputedStyle(document.getElementById('elsewhere')).display + ' ' + document.getElementById('elsewhere').textContent");
  expect(told === 'flex The café is open in another tab.', `the second tab shows: ${told}`);
  // The first, in front again, plays on (a new volume); the second is hidden, as a phone drops a
  // tab it does not show.
  await first.send('Page.bringToFront');
  await setMusicOnTitle(first, 42);
  await second.evaluate("Object.defineProperty(document, 'hidden', {value: true, configurable: true}); document.dispatchEvent(new Event('visibilitychange')); true");
  const firstLeft = await readSettings(first);
  expect(!second.lines.some((l) => STORED.test(l)), 'the second tab started while the first held the store');
  await first.close();
  await second.waitForLine(STORED, {timeoutMs: MINUTE, past: true});
  const shown = await second.evaluate("document.getElementById('elsewhere').hidden");
  expect(shown === true, 'the second tab still says the café is open in another tab');
  const secondFound = await readSettings(second);
  expect(secondFound === firstLeft, `the second tab found:\n${secondFound}\n--- not what the first left:\n${firstLeft}`);
  settingsAfterDay = secondFound;
  return "the second tab waited, then found the first's day and its Music=42";
});

// The store holds the day as the page left it: the settings file unchanged, and what the game reads
// from it is the booked day (a new game's savings start at nothing, so a won day leaves what was
// earned less the goal).
async function expectBookedDay(page) {
  expect(dayScore !== null, 'no day was played');
  const stored = (await page.waitForLine(STORED, {timeoutMs: MINUTE})).match(STORED);
  const settings = await readSettings(page);
  expect(settings === settingsAfterDay, `the settings file changed:\n${settingsAfterDay}\n---\n${settings}`);
  const value = (key) => Number((settings.match(new RegExp(`^${key}${stored[1]}=(-?\\d+)$`, 'm')) || [])[1]);
  expect(Number(stored[2]) === value('DayNumber') && Number(stored[2]) >= 1,
         `the game reads day ${stored[2]}; the file says ${value('DayNumber')}`);
  expect(Number(stored[3]) === value('OverallScore'), `the game reads savings ${stored[3]}; the file says ${value('OverallScore')}`);
  if (dayScore >= dayGoal) {
    expect(Number(stored[3]) === dayScore - dayGoal, `savings ${stored[3]} after a day of ${dayScore} with a goal of ${dayGoal}`);
  }
  return stored[0].replace('catcafe: ', '');
}

await check('a reload keeps the savings', async () => expectBookedDay(await openPage(browser, '')));

await check('a new start of the browser keeps the savings', async () => {
  await browser.close();
  browser = await Browser.launch({profile});
  return expectBookedDay(await openPage(browser, ''));
});

await check('a damaged store is moved aside and the game goes on from the backup', async () => {
  const page = await openPage(browser, '');
  await page.waitForLine(STORED, {timeoutMs: MINUTE});
  const backup = await page.evaluate("FS.readFile('/data/settings.txt.bak', {encoding: 'utf8'})");
  expect(typeof backup === 'string' && backup.startsWith('catcafe-settings'), 'the store keeps no backup');
  // Spoil the settings file in the store itself, as a failing disk would.
  const spoiled = await page.evaluate(`new Promise((resolve) => {
    FS.writeFile('/data/settings.txt', 'catcafe-settings 1\\nDayNumber0=5\\ncrc32 00000000\\n');
    FS.syncfs(false, (err) => resolve(err ? String(err) : 'ok'));
  })`);
  expect(spoiled === 'ok', `the store could not be written: ${spoiled}`);
  await page.goto(site);
  const line = await page.waitForLine(/settings\.txt .*corrupt/, {timeoutMs: MINUTE});
  // The game goes on from the backup, the file as it was before the last save (as on a disk).
  const stored = (await page.waitForLine(STORED, {timeoutMs: MINUTE, past: true})).match(STORED);
  const kept = (key) => Number((backup.match(new RegExp(`^${key}${stored[1]}=(-?\\d+)$`, 'm')) || [0, 0])[1]);
  expect(Number(stored[2]) === kept('DayNumber') && Number(stored[3]) === kept('OverallScore'),
         `after the damage the game reads ${stored[0]}, not the backup's day ${kept('DayNumber')} and savings ${kept('OverallScore')}`);
  const aside = await page.evaluate("FS.readdir('/data').filter((f) => f.startsWith('settings.txt.corrupt-')).length");
  expect(aside === 1, `${aside} files moved aside`);
  expect(pageErrors(page).length === 0, pageErrors(page).join('; '));
  return `"${line.replace(/; .*/, '')}"; then ${stored[0].replace('catcafe: ', '')}`;
});

await check('a bad address gets one line each and the game starts', async () => {
  const page = await openPage(browser, '?seed=abc&days=0&colour=red&scene=0');
  await page.waitForLine(STORED, {timeoutMs: MINUTE});
  const refused = page.lines.filter((l) => l.startsWith("catcafe: the page's parameter"));
  expect(refused.length === 3, `${refused.length} lines: ${refused.join(' | ')}`);
  for (const word of ['seed=abc', 'days=0', 'colour=red']) {
    expect(refused.some((l) => l.includes(word)), `no line for ${word}`);
  }
  expect(pageErrors(page).length === 0, pageErrors(page).join('; '));
});
await browser.close();

await check('the first frame of a new visit', async () => {
  const fresh = fs.mkdtempSync(path.join(out, 'profile-'));
  const cold = await Browser.launch({profile: fresh});
  try {
    const page = await openPage(cold, '?timing=1');
    const shown = await page.waitForLine(/first frame shown (\d+) ms after the page opened/, {timeoutMs: MINUTE});
    const drawn = page.lines.find((l) => /first frame drawn/.test(l)) || '';
    return `${shown.match(/(\d+) ms/)[1]} ms after the page opened${drawn ? ` (${drawn.replace(/^catcafe: /, '')})` : ''}`;
  } finally {
    await cold.close();
  }
});

fs.writeFileSync(path.join(out, 'summary.txt'), notes.join('\n') + '\n');
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
