// The browser killed (SIGKILL) at random moments while the page imports a
// list of 2,000 words and while the program inserts a word: after the
// restart each database is as it was before or as it is after, sound, and
// what earlier rounds made is all there. The delays are printed with a
// failure, to try that moment again.
//
//   node kill.mjs PAGE_DIR
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chooseFiles, evaluate, folderFile, folderNames, openDatabase, openPage, press, servePage, startBrowser,
  typeText, waitFor, waitIdle, wordList } from './browser.mjs';

const [pageDir] = process.argv.slice(2);
const kRounds = 4;
const work = mkdtempSync(join(tmpdir(), 'morvante-web-kill-'));
const profile = join(work, 'profile');
const list = join(work, 'words.tsv');
writeFileSync(list, wordList(2000));

const problems = (client, name) => evaluate(client, `(() => {
  const w = FS.readFile('/home/web_user/morvante/${name}.tib'), h = FS.readFile('/home/web_user/morvante/${name}.tih');
  const pw = Module._malloc(w.length + 1), ph = Module._malloc(h.length + 1);
  Module.HEAPU8.set(w, pw); Module.HEAPU8.set(h, ph);
  const text = Module._morv_database_problems(pw, w.length, ph, h.length);
  const found = Module.UTF8ToString(text);
  [pw, ph, text].forEach((p) => Module._free(p));
  return found; })()`);

const server = await servePage(pageDir);
let browser = null;
const open = async () => {
  browser = await startBrowser(profile);
  await openPage(browser.client, server.url);
  await waitIdle(browser.client);
  return browser.client;
};
const killAfter = (ms) => new Promise((done) => setTimeout(() => browser.kill().then(done), ms));
const delays = [];
try {
  // How long one import takes here, saving included: the kills fall within it.
  let client = await open();
  const started = Date.now();
  await chooseFiles(client, '#import', [list]);
  await waitFor(() => evaluate(client, `/Imported into words/.test(document.getElementById('note').textContent)`), 60000, 'the import');
  const importMs = Date.now() - started;
  const complete = { words: await folderFile(client, 'words.tib'), headlines: await folderFile(client, 'words.tih') };
  await browser.kill();

  const made = ['words'];
  for (let round = 0; round < kRounds; ++round) {
    const name = `list${round}`;
    writeFileSync(join(work, `${name}.tsv`), wordList(2000));
    client = await open();
    const delay = Math.random() * importMs * 1.5;
    delays.push(`import ${Math.round(delay)} ms`);
    await chooseFiles(client, '#import', [join(work, `${name}.tsv`)]);
    await killAfter(delay);
    client = await open();
    const names = await folderNames(client);
    if (names.includes(`${name}.tib`)) {
      assert.deepEqual(await folderFile(client, `${name}.tib`), complete.words, `${name}: all of the import or nothing`);
      assert.deepEqual(await folderFile(client, `${name}.tih`), complete.headlines);
      made.push(name);
    } else {
      assert.ok(!names.includes(`${name}.tih`), `${name}: no half database`);
    }
    for (const earlier of made) assert.equal(await problems(client, earlier), '', `${earlier} still sound`);
    await browser.kill();
  }

  // An insertion into the sample, killed at a random moment after the
  // translation's Enter.
  client = await open();
  await openDatabase(client, 'sample');
  let words = await folderFile(client, 'sample.tib');
  await browser.kill();
  for (let round = 0; round < kRounds; ++round) {
    client = await open();
    await press(client, 'Enter', 'Right', 'Right', 'Right', 'Enter', 'Enter', 'Enter', 'Insert');
    await typeText(client, 'ka');
    await press(client, 'Enter');
    await typeText(client, `round ${round}`);
    // The kill is timed from the moment the key is sent; the edit and its
    // saving take a few milliseconds.
    const delay = Math.random() * 30;
    delays.push(`edit ${delay.toFixed(1)} ms`);
    const sent = client.Input.dispatchKeyEvent({ type: 'keyDown', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, text: '\r' })
      .catch(() => {});  // the browser may be gone before it answers
    await killAfter(delay);
    await sent;
    client = await open();
    const now = await folderFile(client, 'sample.tib');
    assert.ok(now.equals(words) || (now.length === words.length + 134 && now.includes(`round ${round}`)),
      'the word file before or after the insertion');
    assert.equal(await problems(client, 'sample'), '', 'the sample still sound');
    words = now;
    await browser.kill();
  }
  console.log(`ok   kill: killed during ${kRounds} imports and ${kRounds} insertions, every database before or after`);
} catch (e) {
  console.log(`FAIL kill: after the kills at ${delays.join(', ')}`);
  throw e;
} finally {
  if (browser) await browser.kill();
  await server.close();
  rmSync(work, { recursive: true, force: true });
}
