// The page keeps the learner's work when the browser goes away at once:
// chromium is killed the moment the page waits for the next key after a
// change, and the same profile opened again. First a word typed into the
// sample database with the keyboard (an edit that forces its files to the
// disk on the way), then an option, which only writes the settings file and
// is kept only because the page saves the folder before it waits. The first
// visit finds the sample database and no settings file.
//
//   node persistence.mjs PAGE_DIR
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { evaluate, openPage, pressKey, servePage, startBrowser, typeText, waitIdle } from './browser.mjs';

const [pageDir] = process.argv.slice(2);
const folder = '/home/web_user/morvante';
const keys = {
  Enter: { key: 'Enter', code: 'Enter', keyCode: 13, text: '\r' },
  Right: { key: 'ArrowRight', code: 'ArrowRight', keyCode: 39 },
  Insert: { key: 'Insert', code: 'Insert', keyCode: 45 },
  Esc: { key: 'Escape', code: 'Escape', keyCode: 27 },
  Left: { key: 'ArrowLeft', code: 'ArrowLeft', keyCode: 37 },
  Down: { key: 'ArrowDown', code: 'ArrowDown', keyCode: 40 },
};

async function press(client, ...names) {
  for (const name of names) {
    await pressKey(client, keys[name]);
    await waitIdle(client);
  }
}

const files = (client) => evaluate(client, `FS.readdir('${folder}').filter((n) => n[0] !== '.').sort()`);
const read = (client, name) => evaluate(client, `new TextDecoder('latin1').decode(FS.readFile('${folder}/${name}'))`);
const wordFile = (client) => read(client, 'sample.tib');

const server = await servePage(pageDir);
const profile = mkdtempSync(join(tmpdir(), 'morvante-web-persist-'));
let browser = await startBrowser(profile);
try {
  await openPage(browser.client, server.url);
  await waitIdle(browser.client);
  assert.deepEqual(await files(browser.client), ['sample.tib', 'sample.tih'], 'the first visit finds the sample alone');
  const before = await wordFile(browser.client);

  // Title, then DataBase in the menu bar, which asks for a database on the
  // first visit: the sample; its first headline, Insert after its first
  // word, a Tibetan word and its translation.
  await press(browser.client, 'Enter', 'Right', 'Right', 'Right', 'Enter', 'Enter');
  await typeText(browser.client, 'sample');
  await press(browser.client, 'Enter', 'Enter', 'Insert');
  await typeText(browser.client, 'ka');
  await press(browser.client, 'Enter');
  await typeText(browser.client, 'pillar kept');
  await press(browser.client, 'Enter');
  await waitIdle(browser.client);
  const after = await wordFile(browser.client);
  assert.ok(after.includes('pillar kept'), 'the word is in the word file of the page');
  assert.equal(after.length, before.length + 134, 'one word record more');
  await browser.kill();

  browser = await startBrowser(profile);
  await openPage(browser.client, server.url);
  await waitIdle(browser.client);
  assert.equal(await wordFile(browser.client), after, 'the reopened page has the word file as it was left');
  const settings = await read(browser.client, 'DefDatb.tib');
  assert.equal(settings.slice(0, 6), 'sample', 'the settings file names the database');

  // The a-chung mark v from the options, the settings file's byte 51.
  await press(browser.client, 'Enter', 'Left', 'Left', 'Enter', 'Down', 'Enter', 'Down', 'Enter');
  await waitIdle(browser.client);
  assert.equal((await read(browser.client, 'DefDatb.tib'))[50], 'v');
  await browser.kill();

  browser = await startBrowser(profile);
  await openPage(browser.client, server.url);
  await waitIdle(browser.client);
  assert.equal((await read(browser.client, 'DefDatb.tib'))[50], 'v', 'the option chosen is kept');
  assert.equal(await wordFile(browser.client), after, 'and the word still');
  console.log('ok   persistence: a word and an option made just before the browser was killed are there after reopening');
} finally {
  await browser.kill();
  await server.close();
  rmSync(profile, { recursive: true, force: true });
}
