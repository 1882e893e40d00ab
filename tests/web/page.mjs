// The page around the screen, as a visitor meets it: the screen stays within
// its room when a long message appears; the buttons are buttons for
// assistive technology, and Ctrl+Enter brings the keys from the screen to
// them; a touch with no key pressed yet says a keyboard is needed; the line
// on how to start goes once the program has a key; the favicon is there.
//
//   node page.mjs PAGE_DIR
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { answerTo, chooseFiles, evaluate, openPage, press, pressKey, servePage, startBrowser, waitIdle } from './browser.mjs';

const [pageDir] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), 'morvante-web-page-'));
const server = await servePage(pageDir);
const browser = await startBrowser(join(work, 'profile'));
const { client } = browser;
try {
  await client.Emulation.setDeviceMetricsOverride({ width: 800, height: 600, deviceScaleFactor: 1, mobile: false });
  await openPage(client, server.url);
  await waitIdle(client);
  const visible = (id) => evaluate(client, `!document.getElementById('${id}').hidden &&
    getComputedStyle(document.getElementById('${id}')).display !== 'none'`);
  const focused = () => evaluate(client, 'document.activeElement.id');

  // A touch on the screen before any key.
  await client.Input.dispatchTouchEvent({ type: 'touchStart', touchPoints: [{ x: 400, y: 200 }] });
  await client.Input.dispatchTouchEvent({ type: 'touchEnd', touchPoints: [] });
  assert.match(await evaluate(client, `document.getElementById('note').textContent`), /needs? a keyboard|with a keyboard/);

  // A message of several lines: the screen is laid out again to fit above it.
  const fits = () => evaluate(client, `(() => {
    const screen = document.getElementById('screen').getBoundingClientRect();
    const room = document.getElementById('stage').getBoundingClientRect();
    return screen.top >= room.top - 0.5 && screen.bottom <= room.bottom + 0.5 &&
      document.getElementById('controls').getBoundingClientRect().bottom <= innerHeight; })()`);
  assert.ok(await fits());
  const name = 'a name with many blanks that the database prompt could never take'.repeat(3);
  const path = join(work, `${name}.csv`);
  writeFileSync(path, 'ka,pillar,Animals\n');
  assert.match(await answerTo(client, () => chooseFiles(client, '#import', [path])), /cannot be a database name/);
  await evaluate(client, 'new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))');
  assert.ok(await fits(), 'the screen fits above a long message');

  // Buttons for assistive technology, every one named.
  const { nodes } = await client.Accessibility.getFullAXTree();
  const buttons = nodes.filter((n) => n.role?.value === 'button' && !n.ignored).map((n) => n.name?.value);
  for (const label of ['Full screen', 'Download its files', "Load a database's files (.tib and .tih, and its review log .tir)",
    'Download as text', 'Import words from a text file'])
    assert.ok(buttons.includes(label), `"${label}" is a button`);

  // The keys: from the screen to the buttons and back; the start line goes
  // with the first key the program takes.
  assert.equal(await focused(), 'screen');
  assert.ok(await visible('how'));
  await pressKey(client, { key: 'Enter', code: 'Enter', keyCode: 13, modifiers: 2 });
  assert.equal(await focused(), 'fullscreen', 'Ctrl+Enter goes to the first button');
  await pressKey(client, { key: 'Tab', code: 'Tab', keyCode: 9, modifiers: 8 });
  assert.equal(await focused(), 'screen', 'Shift+Tab goes back to the screen');
  await press(client, 'Enter');
  assert.equal(await visible('how'), false, 'the start line is gone once the program has a key');

  assert.equal(await evaluate(client, `Promise.all([...document.querySelectorAll('link[rel=icon], link[rel=manifest]')]
    .map((l) => fetch(l.href).then((r) => r.ok))).then((oks) => oks.length >= 3 && oks.every(Boolean))`), true,
  'the favicon and the manifest are there');
  console.log('ok   page: layout on every change, real buttons reached from the keyboard, the keyboard asked for, the favicon');
} finally {
  await browser.kill();
  await server.close();
  rmSync(work, { recursive: true, force: true });
}
