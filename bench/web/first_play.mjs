// The page's first play through tools/serve-page --shape, in Debian's Chromium, headless: see
// bench/web/first_play, which runs it.
//
//   node first_play.mjs STORIES SERVE_PAGE DIST TOLVANE_SCRIPT
import { execFileSync, spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

const [stories, servePage, dist, runner] = process.argv.slice(2);
const puppeteer = createRequire(path.join(stories, 'package.json'))('puppeteer-core');
const shapes = (process.env.SHAPES || '400/400 1600/150').split(/\s+/).filter(Boolean);
const runs = Number(process.env.RUNS || 3);
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// Where the launcher's sprites lie, in pixels of its client area, as the desktop's runner has
// them after `lines`.
function spritesAfter(lines) {
  const script = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'first-play-')), 'script.txt');
  fs.writeFileSync(script, [...lines, 'dump'].join('\n') + '\n');
  const sprites = JSON.parse(execFileSync(runner, [script], { encoding: 'utf8' })).windows.Mainform.sprites;
  fs.rmSync(path.dirname(script), { recursive: true });
  return sprites;
}
function middle(sprite) {
  return { x: Math.floor((sprite.Left + sprite.Width / 2) / 15), y: Math.floor((sprite.Top + sprite.Height / 2) / 15) };
}
// Each game: the arrow that turns the launcher to its picture (if any), its picture and the
// window the picture opens, from the launcher's design.
const games = [
  { name: 'Pondleap', arrow: null, picture: 'imgpondleap', opens: 'Pondleap2' },
  { name: 'Starbreach', arrow: 'Image1', picture: 'imgstarbreach', opens: 'Starbreach1' },
  { name: 'Skyhaul', arrow: 'Image2', picture: 'ImgCopter', opens: 'Helicoptergame' },
];
for (const game of games) {
  const before = game.arrow ? [`click Mainform ${game.arrow}`] : [];
  const sprites = spritesAfter(before);
  if (!sprites[game.picture].Visible) throw new Error(`${game.arrow} does not turn the launcher to ${game.picture}`);
  game.at = middle(sprites[game.picture]);
  if (game.arrow) game.arrowAt = middle(spritesAfter([])[game.arrow]);
}

function freePort() {
  return new Promise(resolve => {
    const server = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// tools/serve-page on a network of `shape`, counting the bytes it sends from its log.
async function serve(shape) {
  const port = await freePort();
  const server = spawn(servePage, [dist, '--port', String(port), '--shape', shape], { stdio: ['ignore', 'ignore', 'pipe'] });
  const served = { url: `http://127.0.0.1:${port}/`, bytes: 0, requests: 0, stop: () => server.kill() };
  let rest = '';
  server.stderr.on('data', data => {
    const lines = (rest + data).split('\n');
    rest = lines.pop();
    for (const line of lines) {
      const found = / (\d{3}) (\d+)$/.exec(line);
      if (found) {
        served.bytes += Number(found[2]);
        ++served.requests;
      }
    }
  });
  for (let tries = 0; tries < 100; ++tries, await sleep(50)) {
    const open = await new Promise(resolve => net.connect(port, '127.0.0.1').on('connect', function() { this.destroy(); resolve(true); })
      .on('error', () => resolve(false)));
    if (open) return served;
  }
  served.stop();
  throw new Error(`serve-page did not start on port ${port}`);
}

// One first visit: the page loaded with an empty cache through a server of `shape`, and then,
// for a game, its picture clicked as soon as the launcher takes a click.
async function firstVisit(browser, shape, game) {
  const served = await serve(shape);
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({ width: 1280, height: 900 });
    const problems = [];
    page.on('console', message => { if (['error', 'warn', 'warning'].includes(message.type())) problems.push(message.text()); });
    page.on('pageerror', error => problems.push(error.message));
    await page.goto(served.url, { waitUntil: 'domcontentloaded', timeout: 120000 });
    await page.waitForFunction(() => typeof tolvane === 'object', { timeout: 120000, polling: 50 });
    await page.evaluate(() => tolvane.ready);
    const figures = await page.evaluate(() => ({
      ready: tolvane.startMs,
      paint: performance.getEntriesByName('first-contentful-paint')[0]?.startTime,
    }));
    figures.readyBytes = served.bytes;
    if (game) {
      const canvas = await (await page.$('.window[data-name="Mainform"] canvas')).boundingBox();
      if (game.arrow) {
        await page.mouse.click(canvas.x + game.arrowAt.x, canvas.y + game.arrowAt.y);
        await sleep(50);
      }
      // The moment of the click and of the game's window first shown, on the page's clock.
      await page.evaluate(window => {
        tolvane.shownAt = new Promise(resolve => {
          const look = () => {
            const frame = document.querySelector(`.window[data-name="${window}"]`);
            if (frame && !frame.hidden) resolve(performance.now());
            else requestAnimationFrame(look);
          };
          document.addEventListener('mousedown', () => { tolvane.clickedAt = performance.now(); look(); }, { capture: true, once: true });
        });
      }, game.opens);
      await page.mouse.click(canvas.x + game.at.x, canvas.y + game.at.y);
      figures.window = await page.evaluate(() => Promise.race([tolvane.shownAt.then(at => at - tolvane.clickedAt),
                                                               new Promise(resolve => setTimeout(() => resolve(NaN), 60000))]));
    }
    // The service worker stores the version for offline play after the first visit; the bytes in
    // all are counted once it has.
    await page.evaluate(() => Promise.race([navigator.serviceWorker.ready, new Promise(resolve => setTimeout(resolve, 120000))]));
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration && registration.active && !registration.installing && !registration.waiting;
    }, { timeout: 120000, polling: 200 });
    figures.stored = await page.evaluate(() => performance.now());
    await sleep(500);
    figures.bytes = served.bytes;
    figures.requests = served.requests;
    figures.problems = problems;
    return figures;
  } finally {
    await context.close();
    served.stop();
  }
}

const s = ms => (ms / 1000).toFixed(2) + ' s';
const kb = bytes => (bytes / 1000).toFixed(0) + ' kB';
const range = values => {
  const sorted = [...values].sort((a, b) => a - b);
  return { low: sorted[0], median: sorted[Math.floor(sorted.length / 2)], high: sorted[sorted.length - 1] };
};

const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--headless=new', '--disable-gpu'] });
let failed = false;
try {
  console.log(`load: ${os.loadavg().map(load => load.toFixed(2)).join(' ')} (${os.cpus().length} cores)`);
  for (const shape of shapes) {
    const visits = [];
    const last = shape === shapes[shapes.length - 1];
    for (let run = 0; run < runs; ++run) visits.push(await firstVisit(browser, shape, null));
    if (last) for (const game of games) visits.push({ game: game.name, ...await firstVisit(browser, shape, game) });
    const ready = range(visits.map(visit => visit.ready));
    const paint = range(visits.map(visit => visit.paint));
    console.log(`${shape}: launcher takes a click at ${s(ready.median)} (${s(ready.low)} to ${s(ready.high)} over ${visits.length} loads); `
                + `first paint ${s(paint.median)}; ${kb(range(visits.map(visit => visit.readyBytes)).median)} sent by then, `
                + `${kb(range(visits.map(visit => visit.bytes)).median)} in all once stored for offline play at ${s(range(visits.map(visit => visit.stored)).median)}, `
                + `${range(visits.map(visit => visit.requests)).median} requests`);
    for (const visit of visits.filter(visit => visit.game))
      console.log(`${shape}: ${visit.game}'s first window ${s(visit.window)} after the click on its picture`);
    for (const visit of visits)
      if (visit.problems.length || Number.isNaN(visit.window)) {
        failed = true;
        console.log(`${shape}: ${visit.game || 'a load'} went wrong: ${visit.problems.join('; ') || 'no window'}`);
      }
  }
  console.log(`load: ${os.loadavg().map(load => load.toFixed(2)).join(' ')}`);
} finally {
  await browser.close();
}
process.exit(failed ? 1 : 0);
