// The page keeps the learner's work when the browser goes away at once:
// chromium is killed the moment the page waits for the next key after a
// change, and the same profile opened again. First a word typed into the
// sample database with the keyboard (an edit that forces its files to the
// disk on the way), then an option, which only writes the settings file and
// is kept only because the page saves the folder before it waits. Every
// state the browser's storage is given during the edit is a whole step: no
// copy or journal of the edit, and a sound database. The first visit finds
// the sample database and the settings file that opens it.
//
//   node persistence.mjs PAGE_DIR
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { evaluate, folderNames, kFolder, openDatabase, openPage, press, servePage, startBrowser, typeText,
  waitIdle } from './browser.mjs';

const [pageDir] = process.argv.slice(2);
const read = (client, name) => evaluate(client, `new TextDecoder('latin1').decode(FS.readFile('${kFolder}/${name}'))`);
const wordFile = (client) => read(client, 'sample.tib');

// Records, at each save of the folder to the browser's storage, its names
// and what the database check finds in the sample pair.
const kWatchSaves = `window.savedStates = [];
  const sync = IDBFS.syncfs;
  IDBFS.syncfs = (mount, populate, done) => {
    if (!populate) {
      const bytes = (n) => FS.readFile('${kFolder}/' + n);
      const w = bytes('sample.tib'), h = bytes('sample.tih');
      const pw = Module._malloc(w.length + 1), ph = Module._malloc(h.length + 1);
      Module.HEAPU8.set(w, pw);
      Module.HEAPU8.set(h, ph);
      const text = Module._morv_database_problems(pw, w.length, ph, h.length);
      savedStates.push({ names: FS.readdir('${kFolder}').filter((n) => n[0] !== '.'), words: w.length,
        problems: Module.UTF8ToString(text) });
      [pw, ph, text].forEach((p) => Module._free(p));
    }
    return sync(mount, populate, done);
  };`;

const server = await servePage(pageDir);
const profile = mkdtempSync(join(tmpdir(), 'morvante-web-persist-'));
let browser = await startBrowser(profile);
try {
  await openPage(browser.client, server.url);
  await waitIdle(browser.client);
  assert.deepEqual(await folderNames(browser.client), ['DefDatb.tib', 'sample.tib', 'sample.tih'],
    'the first visit finds the sample and the settings naming it');
  assert.equal((await read(browser.client, 'DefDatb.tib')).slice(0, 6), 'sample');
  const before = await wordFile(browser.client);

  // Title, then DataBase in the menu bar, which asks for a database on the
  // first visit: the sample; its first headline, Insert after its first
  // word, a Tibetan word and its translation.
  await openDatabase(browser.client, 'sample');
  await press(browser.client, 'Enter', 'Insert');
  await evaluate(browser.client, kWatchSaves);
  await typeText(browser.client, 'ka');
  await press(browser.client, 'Enter');
  await typeText(browser.client, 'pillar kept');
  await press(browser.client, 'Enter');
  await waitIdle(browser.client);
  const after = await wordFile(browser.client);
  assert.ok(after.includes('pillar kept'), 'the word is in the word file of the page');
  assert.equal(after.length, before.length + 134, 'one word record more');
  const saved = await evaluate(browser.client, 'savedStates');
  assert.ok(saved.some((s) => s.words === after.length), 'the edit was saved');
  for (const state of saved) {
    assert.deepEqual(state.names.filter((n) => !/^(sample\.ti[bh]|DefDatb\.tib)$/.test(n)), [],
      'no copy, journal or probe of an edit in storage');
    assert.equal(state.problems, '', 'a sound database in storage');
    assert.ok(state.words === before.length || state.words === after.length, 'the word file before or after the edit');
  }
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
  console.log('ok   persistence: a word and an option made just before the browser was killed are there after reopening, every save a whole step');
} finally {
  await browser.kill();
  await server.close();
  rmSync(profile, { recursive: true, force: true });
}
