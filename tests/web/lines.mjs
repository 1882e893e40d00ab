// The page's choice of lines: drawn again at the canvas's resolution (the
// first choice), so that the program's picture is as large as the canvas, or
// the screen's exact 640 x 350 pixels after the control is cleared; the
// choice stays after a reload. A replay always shows the exact pixels.
//
//   node lines.mjs PAGE_DIR
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { evaluate, openPage, reload, servePage, startBrowser, waitFor, waitIdle } from './browser.mjs';

const [pageDir] = process.argv.slice(2);
const server = await servePage(pageDir);
const profile = mkdtempSync(join(tmpdir(), 'morvante-web-profile-'));
const browser = await startBrowser(profile);
const client = browser.client;
const problems = [];
const frame = () => evaluate(client, 'JSON.stringify(morvante.frameSize())');
// The title screen is a graphics screen: the picture follows the choice.
async function expectFrame(want, what) {
  try {
    await waitFor(async () => (await frame()) === want, 10000, what);
  } catch (e) {
    problems.push(`${what}: the picture is ${await frame()}, not ${want}`);
  }
}
try {
  // 1400 x 1100 CSS pixels at a device ratio of 1: a canvas of 3 x 4 factors.
  await client.Emulation.setDeviceMetricsOverride({ width: 1400, height: 1100, deviceScaleFactor: 1, mobile: false });
  await openPage(client, server.url);
  await waitIdle(client);
  const canvas = await evaluate(client, `JSON.stringify([document.getElementById('screen').width, document.getElementById('screen').height])`);
  await expectFrame(canvas, 'smooth lines at first');
  await evaluate(client, `(() => { const b = document.getElementById('smooth'); b.click(); })()`);
  await expectFrame('[640,350]', 'the control cleared');
  await reload(client);
  if (await evaluate(client, `document.getElementById('smooth').checked`)) problems.push('the choice was not kept');
  await expectFrame('[640,350]', 'the exact pixels after a reload');
} finally {
  await browser.kill();
  await server.close();
  rmSync(profile, { recursive: true, force: true });
}
for (const p of problems) console.log('FAIL lines: ' + p);
console.log(problems.length ? 'the choice of lines does not hold' : 'ok   lines: the canvas\'s resolution, or the exact pixels, kept');
process.exit(problems.length ? 1 : 0);
