// Whether two builds of the page show the same pixels: both are walked
// through the same keys on a first visit (the title, the menus, the word
// browser's pages and cursor, the Alphabet, the choice of lines switched on
// and off on the way), for each choice of lines and three sizes of the
// canvas, and after every step the canvas and the program's last picture of
// each are compared byte for byte. For speed work on the page: a change that
// should show nothing different must pass.
//
//   node same-pixels.mjs PAGE_DIR OTHER_PAGE_DIR
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { evaluate, openPage, pagePixels, pressKey, servePage, startBrowser, waitIdle } from './browser.mjs';

const dirs = process.argv.slice(2, 4);
const kKeys = {
  Enter: { key: 'Enter', code: 'Enter', keyCode: 13, text: '\r' }, Esc: { key: 'Escape', code: 'Escape', keyCode: 27 },
  Up: { key: 'ArrowUp', code: 'ArrowUp', keyCode: 38 }, Down: { key: 'ArrowDown', code: 'ArrowDown', keyCode: 40 },
  Right: { key: 'ArrowRight', code: 'ArrowRight', keyCode: 39 },
  PgDn: { key: 'PageDown', code: 'PageDown', keyCode: 34 }, PgUp: { key: 'PageUp', code: 'PageUp', keyCode: 33 },
};
const walk = ['Enter', 'Right', 'Right', 'Right', 'Enter', 'Enter', 'Enter', 'lines', 'PgDn', 'lines', 'Down', 'lines',
  'Esc', 'Enter', 'lines', 'PgDn', 'PgDn', 'PgUp', 'Down', 'Down', 'Up', 'Esc', 'Esc', 'Right', 'Enter', 'Down', 'Esc', 'Esc'];
const canvasPixels = async (client) => Buffer.from(await evaluate(client, `(() => {
  const c = document.getElementById('screen'), d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let s = ''; for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
  return btoa(s); })()`), 'base64');

// The pictures of one build along the walk.
async function pictures(url, lines, width, height) {
  const profile = mkdtempSync(join(tmpdir(), 'morvante-web-pixels-'));
  const browser = await startBrowser(profile);
  const client = browser.client, shown = [];
  try {
    await client.Emulation.setDeviceMetricsOverride({ width, height, deviceScaleFactor: 1, mobile: false });
    await client.Page.addScriptToEvaluateOnNewDocument({ source: `localStorage.setItem('morvante.lines', '${lines}');` });
    await openPage(client, url);
    await waitIdle(client);
    for (const step of ['', ...walk]) {
      if (step === 'lines') {
        await evaluate(client, `document.getElementById('smooth').click()`);
        await new Promise((r) => setTimeout(r, 100));
      } else if (step) {
        await pressKey(client, kKeys[step]);
      }
      await waitIdle(client);
      shown.push({ step, canvas: await canvasPixels(client), picture: await pagePixels(client) });
    }
  } finally {
    await browser.kill();
    rmSync(profile, { recursive: true, force: true });
  }
  return shown;
}

const servers = await Promise.all(dirs.map((dir) => servePage(dir)));
const differ = [];
let compared = 0;
try {
  for (const [lines, width, height] of [['smooth', 1400, 1100], ['exact', 1400, 1100], ['smooth', 800, 600], ['exact', 700, 500]]) {
    const [a, b] = [await pictures(servers[0].url, lines, width, height), await pictures(servers[1].url, lines, width, height)];
    a.forEach((p, i) => {
      ++compared;
      for (const what of ['canvas', 'picture'])
        if (!p[what].equals(b[i][what])) differ.push(`${lines} lines at ${width} x ${height}, step ${i} (${p.step || 'start'}): the ${what}`);
    });
  }
} finally {
  for (const server of servers) await server.close();
}
for (const d of differ) console.log('DIFFERENT ' + d);
console.log(differ.length ? `${differ.length} differences` : `the same pixels on ${compared} screens`);
process.exit(differ.length ? 1 : 0);
