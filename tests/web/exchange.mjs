// The page's exchange buttons against `morvante-tool export` and `import`
// run natively on the same files: the exported text of each format byte for
// byte, an import's report line for line and the database it makes byte for
// byte and kept in the browser's storage (there after a reload), a refused
// import that makes nothing, a file's name made into a name the database
// prompt opens or refused, and the database the program has open left
// alone. The page runs as a visitor's does, on the folder the browser keeps,
// with the sample database open in its word browser.
//
//   node exchange.mjs TOOL PAGE_DIR
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { copyFileSync, existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { answerTo, chooseFiles, evaluate, folderFile, folderNames, openDatabase, openPage, reload, servePage, startBrowser,
  waitFor, waitIdle } from './browser.mjs';

const [toolArg, pageDir] = process.argv.slice(2);
const tool = resolve(toolArg);
const work = mkdtempSync(join(tmpdir(), 'morvante-web-exchange-'));
const data = join(pageDir, '..', 'data');

// The tool in a fresh folder holding the sample: its output and the folder.
function native(args, files = {}) {
  const dir = mkdtempSync(join(work, 'native-'));
  for (const name of ['sample.tib', 'sample.tih']) copyFileSync(join(data, name), join(dir, name));
  for (const [name, text] of Object.entries(files)) writeFileSync(join(dir, name), text);
  // The reports in the order they are written, both streams in one.
  const run = spawnSync('sh', ['-c', '"$0" "$@" 2>&1', tool, ...args], { cwd: dir, encoding: 'utf8' });
  return { status: run.status, lines: run.stdout.split('\n').filter(Boolean), dir };
}

// The code, Unicode Tibetan (read through the browser's decomposition) and Wylie.
const good = 'Tibetan,English,Lesson\nka,pillar,Animals\nཀ་བ,pillar,Animals\nཤེལ་,glass,Animals\nkha,mouth,Animals\n';
const bad = 'Tibetan,English,Lesson\nka,pillar,Animals\nxq+zz,nonsense,Animals\n';

const server = await servePage(pageDir);
const browser = await startBrowser(join(work, 'profile'));
const { client } = browser;
try {
  await openPage(client, server.url);
  await waitIdle(client);
  await openDatabase(client, 'sample');
  const reportLines = async () => (await evaluate(client, `document.getElementById('report').textContent`)).split('\n').filter(Boolean);
  const importFile = (name, text) => {
    const path = join(work, name);
    writeFileSync(path, text);
    return answerTo(client, () => chooseFiles(client, '#import', [path]));
  };
  const pageFile = (name) => folderFile(client, name);

  const downloads = join(work, 'downloads');
  await client.Browser.setDownloadBehavior({ behavior: 'allow', downloadPath: downloads });
  for (const [format, extension] of [['tsv', '.tsv'], ['csv', '.csv'], ['anki', '.txt']]) {
    await evaluate(client, `document.getElementById('databases').value = 'sample';
      document.getElementById('format').value = '${format}'; document.getElementById('export').click()`);
    const file = join(downloads, 'sample' + extension);
    await waitFor(() => existsSync(file) && !readdirSync(downloads).some((n) => n.endsWith('.crdownload')), 10000, 'the export');
    const want = native(['export', 'sample', '--format', format, 'out']);
    assert.equal(want.status, 0);
    assert.deepEqual(readFileSync(file), readFileSync(join(want.dir, 'out')), `the ${format} export as the tool writes it`);
  }

  // A record the syllable check refuses: the tool's report, nothing made.
  assert.match(await importFile('refused.csv', bad), /Nothing was imported into refused/);
  const refused = native(['import', 'refused', 'refused.csv'], { 'refused.csv': bad });
  assert.equal(refused.status, 1);
  assert.deepEqual(await reportLines(), refused.lines, 'the refusal reported as the tool reports it');
  assert.equal(await pageFile('refused.tib'), null, 'a refused import makes no database');

  assert.match(await importFile('animals.csv', good), /Imported into animals/);
  const made = native(['import', 'animals', 'animals.csv'], { 'animals.csv': good });
  assert.deepEqual(await reportLines(), made.lines);
  for (const name of ['animals.tib', 'animals.tih'])
    assert.deepEqual(await pageFile(name), readFileSync(join(made.dir, name)), `${name} as the tool makes it`);

  // A name longer than the prompt takes: the database is its first 8
  // characters, and the page says so; a name with a blank is refused.
  assert.match(await importFile('longname2024.csv', good), /Imported into longname; .* type longname and Enter/);
  assert.deepEqual(await pageFile('longname.tib'), readFileSync(join(made.dir, 'animals.tib')));
  const refusals = [
    ['a name with a blank', 'my words.csv', good, /"my words" cannot be a database name/],
    ['random bytes', 'noise.csv', randomBytes(50000), /Nothing was imported into noise/],
    ['a file larger than any list of words', 'huge.tsv', Buffer.alloc(65 << 20, 'a'), /huge.tsv is too large/],
  ];
  for (const [what, name, bytes, reason] of refusals) {
    const before = await folderNames(client);
    assert.match(await importFile(name, bytes), reason, what);
    assert.deepEqual(await folderNames(client), before, `${what} makes nothing`);
  }

  const open = await pageFile('sample.tib');
  assert.match(await importFile('sample.csv', good), /sample is the database open in the program/);
  assert.deepEqual(await pageFile('sample.tib'), open, 'the open database is left alone');
  await waitIdle(client);
  assert.equal(await evaluate(client, 'morvante.ended'), null, 'the program goes on');

  await reload(client);
  for (const name of ['animals.tib', 'animals.tih'])
    assert.deepEqual(await pageFile(name), readFileSync(join(made.dir, name)), `${name} kept after a reload`);
  assert.deepEqual(await pageFile('sample.tib'), open);
  console.log('ok   exchange: export and import in the page as morvante-tool makes them');
} finally {
  await browser.kill();
  await server.close();
  rmSync(work, { recursive: true, force: true });
}
