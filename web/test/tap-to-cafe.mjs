// Measures how soon the page's café is drawn after the tap that opens it, in headless Chromium, on
// two paths: a new game ("New Game", then "Open the café", tapped by a finger) and the shop's
// "Start day" (the page opened on the café list, café 1 tapped, then "Start day"). Each run is a
// fresh browser profile. Two figures per run: the game's own line ("timing: scene N first frame
// after X ms", from the frame that read the tap to the end of the café's first frame) and the
// page's, from the finger leaving the screen (a listener on the page's own touchend) to the console
// line's arrival. Run by tools/web-measure.sh:
//   node web/test/tap-to-cafe.mjs --url URL --out FOLDER [--runs N]
import fs from 'node:fs';
import path from 'node:path';
import {Browser} from './cdp.mjs';

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, word, i, all) => {
  if (word.startsWith('--')) pairs.push([word.slice(2), all[i + 1]]);
  return pairs;
}, []));
if (!args.url || !args.out) {
  console.error('tap-to-cafe.mjs: --url and --out are needed');
  process.exit(2);
}
const site = args.url.replace(/\/?$/, '/');
const runs = Number(args.runs || 5);
if (!Number.isInteger(runs) || runs < 1) {
  console.error(`tap-to-cafe.mjs: --runs needs a whole number above 0, not ${args.runs}`);
  process.exit(2);
}
fs.mkdirSync(args.out, {recursive: true});
const MINUTE = 60000;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const CAFE_FIRST_FRAME = /^timing: scene [123] first frame after ([\d.]+) ms$/;

// The page's console lines with the page's own time of each (ms since the epoch).
function listen(browser, page) {
  const heard = [];
  browser.on((message) => {
    if (message.sessionId === page.sessionId && message.method === 'Runtime.consoleAPICalled') {
      const text = message.params.args.map((a) => a.value ?? '').join(' ');
      heard.push({text, at: message.params.timestamp});
    }
  });
  return async (pattern, after = 0) => {
    for (let waited = 0; waited < MINUTE; waited += 20) {
      const line = heard.find((l) => l.at >= after && pattern.test(l.text));
      if (line) return line;
      await sleep(20);
    }
    throw new Error(`no console line matching ${pattern} within a minute`);
  };
}

// A finger's short tap; resolves with the page's time of its touchend.
async function tap(page, x, y) {
  await page.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
  await sleep(50);
  await page.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  return page.evaluate('window.lastTouchEnd');
}

async function openOnce(query, taps) {
  const profile = fs.mkdtempSync(path.join(args.out, 'profile-'));
  const browser = await Browser.launch({profile});
  try {
    const page = await browser.newPage();
    const lineMatching = listen(browser, page);
    await page.send('Emulation.setDeviceMetricsOverride', {width: 1280, height: 720, deviceScaleFactor: 1, mobile: true});
    await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 2});
    await page.send('Page.addScriptToEvaluateOnNewDocument', {source:
      "addEventListener('touchend', () => { window.lastTouchEnd = performance.timeOrigin + performance.now(); }, true);"});
    await page.goto(site + query);
    await lineMatching(/^timing: scene \d+ takes taps after/);
    await sleep(1500);  // past the screen's fade-in
    let tapped = 0;
    for (const [x, y] of taps) {
      tapped = await tap(page, x, y);
      await sleep(1500);
    }
    const line = await lineMatching(CAFE_FIRST_FRAME, tapped);
    fs.writeFileSync(path.join(args.out, `cafe${query.replace(/\W+/g, '-')}.png`), await page.screenshot());
    return {game: Number(line.text.match(CAFE_FIRST_FRAME)[1]), page: line.at - tapped};
  } finally {
    await browser.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
const paths = [
  {name: 'new game, "Open the café"', query: '?timing=1', taps: [[640, 463], [815, 638]]},
  {name: 'the shop\'s "Start day"', query: '?timing=1&scene=5', taps: [[250, 380], [1135, 530]]},
];
for (const {name, query, taps} of paths) {
  const results = [];
  for (let i = 0; i < runs; i++) results.push(await openOnce(query, taps));
  const game = results.map((r) => r.game), page = results.map((r) => r.page);
  console.log(`tap to café, ${name}: median ${median(game).toFixed(0)} ms by the game's line, ` +
              `${median(page).toFixed(0)} ms from the finger's release to the line (${runs} runs: ` +
              `${game.map((g) => g.toFixed(0)).join(' ')} / ${page.map((p) => p.toFixed(0)).join(' ')} ms)`);
}
