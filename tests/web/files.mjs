// The page's buttons for a database's two files, on the working folder kept
// in the browser's storage, as a visitor's page keeps it: a pair loaded lands
// in the folder as it was chosen, is listed and is there after a reload; a
// pair that is damaged, incomplete, too large or badly named, or named as a
// database already there, is refused with the reasons and leaves the folder
// as it was; a download gives both files byte for byte, and refuses them,
// as the export does, while an edit of them is not finished.
//
//   node files.mjs PAGE_DIR
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { answerTo, chooseFiles, evaluate, folderFile, folderNames, openPage, reload, repoRoot, servePage, startBrowser,
  waitFor, waitIdle } from './browser.mjs';

const [pageDir] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), 'morvante-web-files-'));
const source = join(repoRoot, 'tests/scenarios/database_insert.files');
const file = (name, bytes) => { const p = join(work, name); writeFileSync(p, bytes); return p; };
const words = readFileSync(join(source, 'edit.tib'));
const headlines = readFileSync(join(source, 'edit.tih'));
// 20 words of random bytes under one headline: the lengths and the range
// are sound, the words cannot be drawn.
const garbled = randomBytes(20 * 134);
const oneHeadline = Buffer.alloc(48, ' ');
oneHeadline.writeFloatLE(1, 40);
oneHeadline.writeFloatLE(20, 44);

const server = await servePage(pageDir);
const browser = await startBrowser(join(work, 'profile'));
const { client } = browser;
try {
  await openPage(client, server.url);
  await waitIdle(client);
  const note = () => evaluate(client, `document.getElementById('note').textContent`);
  const report = () => evaluate(client, `document.getElementById('report').textContent`);
  const load = (paths) => answerTo(client, () => chooseFiles(client, '#load', paths));

  const refusals = [
    ['a damaged pair', [file('bad.tib', words), file('bad.tih', headlines.subarray(0, 47))], /bad is damaged/,
      /^- headline file: length 47 is not a whole number of 48-byte records/],
    ['words of random bytes', [file('noise.tib', garbled), file('noise.tih', oneHeadline)], /noise is damaged/,
      /^- word 1: Tibetan .* cannot be drawn\n- word 2: .*\n(- .*\n){10}- and \d+ more$/],
    ['half a pair', [file('half.tib', words)], /Choose both files of half/],
    ['a name already there', [file('sample.tib', words), file('sample.tih', headlines)], /has a database sample already/],
    ['a name with a blank', [file('my words.tib', words), file('my words.tih', headlines)],
      /"my words" cannot be a database name: .* for example to my_words\.tib/],
    ['a name the folder cannot hold', [file('.hidden.tib', words), file('.hidden.tih', headlines)], /cannot be a database name/],
    ['the settings file', [file('DefDatb.tib', words), file('DefDatb.tih', headlines)], /the name of the program's settings file/],
    ['a word file larger than any database', [file('huge.tib', Buffer.alloc(32768 * 134)), file('huge.tih', headlines)],
      /huge is too large to be a database/],
  ];
  for (const [what, paths, reason, list] of refusals) {
    const before = await folderNames(client);
    assert.match(await load(paths), reason, what);
    if (list) assert.match(await report(), list, `${what}: what is wrong, a line each`);
    assert.deepEqual(await folderNames(client), before, `${what} leaves the folder as it was`);
  }

  // A name longer than the prompt takes is loaded under its first 8 characters.
  assert.match(await load([file('lessons2024.tib', words), file('lessons2024.tih', headlines)]),
    /Loaded lessons2 \(from lessons2024\).* type lessons2 and Enter/);
  assert.match(await load([file('lesson.tib', words), file('lesson.tih', headlines)]), /Loaded lesson/);
  await reload(client);
  assert.deepEqual(await folderNames(client),
    ['DefDatb.tib', 'lesson.tib', 'lesson.tih', 'lessons2.tib', 'lessons2.tih', 'sample.tib', 'sample.tih'],
    'kept after a reload');
  assert.deepEqual(await folderFile(client, 'lesson.tib'), words, 'the word file as chosen');
  await evaluate(client, `document.getElementById('databases').focus()`);
  assert.deepEqual(await evaluate(client, `[...document.getElementById('databases').options].map((o) => o.value)`),
    ['lesson', 'lessons2', 'sample']);

  const downloads = join(work, 'downloads');
  await client.Browser.setDownloadBehavior({ behavior: 'allow', downloadPath: downloads });
  await evaluate(client, `document.getElementById('databases').value = 'lesson'; document.getElementById('download').click()`);
  await waitFor(() => { try { return readdirSync(downloads).filter((n) => !n.endsWith('.crdownload')).length === 2; } catch { return false; } },
    10000, 'the two downloads');
  assert.deepEqual(readFileSync(join(downloads, 'lesson.tib')), words);
  assert.deepEqual(readFileSync(join(downloads, 'lesson.tih')), headlines);
  assert.match(await note(), /Downloaded lesson/);

  // The page waits inside an edit only at "Retry or Fail" after a disk
  // error (here the journal's write): the files are no whole step then, and
  // the download and the export refuse them (the export would finish or
  // take back the edit).
  const sample = (name) => readFileSync(join(pageDir, '..', 'data', name)).toString('base64');
  const steps = [...['Enter', 'Right', 'Right', 'Right', 'Enter', 'Enter'].map((key) => ({ key })), { text: 'sample' },
    { key: 'Enter' }, { key: 'Enter' }, { key: 'Insert' }, { text: 'ka' }, { key: 'Enter' }, { text: 'unfinished' },
    { fault: [71, 'write', 'sample.tij'] }, { key: 'Enter' }];
  await openPage(client, server.url, { files: { 'sample.tib': sample('sample.tib'), 'sample.tih': sample('sample.tih') }, steps });
  await waitIdle(client);
  assert.ok((await folderNames(client)).includes('sample.tij'), 'the program asks inside the edit');
  const before = await folderNames(client);
  for (const button of ['download', 'export']) {
    assert.match(await answerTo(client, () => evaluate(client, `document.getElementById('databases').value = 'sample';
      document.getElementById('${button}').click()`)), /edit of sample is not finished/, button);
  }
  assert.deepEqual(await folderNames(client), before, 'the edit left as it stands');
  console.log('ok   files: a database\'s two files loaded and kept, refused with reasons, and downloaded');
} finally {
  await browser.kill();
  await server.close();
  rmSync(work, { recursive: true, force: true });
}
