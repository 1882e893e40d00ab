// Edition 1.4's review log in the page, on the folder the browser keeps as a
// visitor's page keeps it. The answers of a review reach storage as whole
// records whenever the browser is killed. "Download its files" gives the
// log with the pair, and loading the three on a fresh profile keeps every
// answer: `morvante-tool reviews` reads the same history from the files
// downloaded from each profile. A log alone goes beside a database that has
// none, never over one; a damaged log or another database's is refused with
// the reasons `morvante-tool check` gives while the words load; a torn last
// answer is left out. The export gives the CSV of `export --reviews`.
//
//   node reviews.mjs TOOL PAGE_DIR
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { crc32 } from 'node:zlib';
import { answerTo, chooseFiles, evaluate, folderFile, folderNames, openPage, press, pressKey, reload, repoRoot,
  servePage, startBrowser, waitFor, waitIdle } from './browser.mjs';

const [toolArg, pageDir] = process.argv.slice(2);
const tool = resolve(toolArg);
const work = mkdtempSync(join(tmpdir(), 'morvante-web-reviews-'));
const leech = join(repoRoot, 'tests/scenarios/review_leech.v14.files');
const kRecord = 160;

// The tool in the folder `dir`: its status and both streams.
function native(dir, ...args) {
  const run = spawnSync(tool, args, { cwd: dir, encoding: 'utf8' });
  return { status: run.status, out: run.stdout + run.stderr };
}

// The leech scenario's vocab log under another database's header.
function logFor(name, log = readFileSync(join(leech, 'vocab.tir'))) {
  const header = Buffer.alloc(kRecord);
  header.write('MORVREV1' + name.padEnd(50, ' '), 'latin1');
  header.writeUInt32LE(crc32(header.subarray(0, kRecord - 4)), kRecord - 4);
  return Buffer.concat([header, log.subarray(kRecord)]);
}
const file = (name, bytes) => { const p = join(work, name); writeFileSync(p, bytes); return p; };
const pairAs = (name) => [file(name + '.tib', readFileSync(join(leech, 'vocab.tib'))),
  file(name + '.tih', readFileSync(join(leech, 'vocab.tih')))];

const server = await servePage(pageDir);
let browser = null;
const open = async (profile) => {
  browser = await startBrowser(join(work, profile));
  await openPage(browser.client, server.url);
  await waitIdle(browser.client);
  return browser.client;
};
const logOf = (client) => folderFile(client, 'sample.tir');
const problems = (client, name, owner) => evaluate(client, `(() => {
  const b = FS.readFile('/home/web_user/morvante/${name}'), p = Module._malloc(b.length + 1);
  Module.HEAPU8.set(b, p);
  const text = Module._morv_review_log_problems(p, b.length, Module.allocateUTF8('${owner}'));
  const found = Module.UTF8ToString(text);
  Module._free(p); Module._free(text);
  return found; })()`);
// The title screen; the Quiz pull-down's Review due words, multiple choice,
// in script, over all lessons (the sample, which the settings name).
const startReview = (client) => press(client, 'Enter', 'Right', 'Right', 'Enter', 'Down', 'Down', 'Enter', 'Enter', 'Enter', 'Enter');
const kAnswer = { key: '1', code: 'Digit1', text: '1' };
const delays = [];
const downloadsOf = async (client, name, base) => {
  const dir = join(work, name);
  mkdirSync(dir);
  await client.Browser.setDownloadBehavior({ behavior: 'allow', downloadPath: dir });
  assert.match(await answerTo(client, () => evaluate(client, `document.getElementById('databases').value = '${base}';
    document.getElementById('download').click()`)), new RegExp(`Downloaded ${base}.tib, ${base}.tih and ${base}.tir`));
  await waitFor(() => readdirSync(dir).filter((n) => !n.endsWith('.crdownload')).length === 3, 10000, 'the three downloads');
  return dir;
};
try {
  // Answers killed at random moments: storage holds whole records, each
  // answer given before the kill's round is kept.
  let client = await open('a');
  let answers = 0;
  for (let round = 0; round < 3; ++round) {
    await startReview(client);
    for (let i = 0; i < 3; ++i) {
      await pressKey(client, kAnswer);
      await waitIdle(client);
    }
    await waitFor(async () => (await logOf(client))?.length > (answers + 1) * kRecord, 5000, 'the answers in the log');
    const before = (await logOf(client)).length / kRecord - 1;
    const delay = Math.random() * 30;
    delays.push(`${delay.toFixed(1)} ms`);
    const sent = client.Input.dispatchKeyEvent({ type: 'keyDown', ...kAnswer }).catch(() => {});
    await new Promise((r) => setTimeout(r, delay));
    await browser.kill();
    await sent;
    client = await open('a');
    const log = await logOf(client);
    assert.equal(log.length % kRecord, 0, 'whole records in storage');
    assert.equal(await problems(client, 'sample.tir', 'sample'), '', 'a sound log');
    answers = log.length / kRecord - 1;
    assert.ok(answers >= before, 'no answer lost');
  }
  const fromA = await downloadsOf(client, 'from-a', 'sample');
  assert.deepEqual(readFileSync(join(fromA, 'sample.tir')), await logOf(client));
  assert.equal(native(fromA, 'check', 'sample').status, 0);
  const history = native(fromA, 'reviews', 'sample');
  assert.equal(history.status, 0);
  assert.match(history.out, /\t\d{4}-\d\d-\d\d\t/, 'answered cards');
  await browser.kill();

  // A fresh profile: the sample is there without a log; its log alone goes
  // beside it, once.
  client = await open('b');
  const load = (paths) => answerTo(client, () => chooseFiles(client, '#load', paths));
  assert.match(await load([join(fromA, 'sample.tir')]), new RegExp(`Loaded ${answers} answers into the review log of sample`));
  await reload(client);
  assert.deepEqual(await logOf(client), readFileSync(join(fromA, 'sample.tir')), 'the log kept after a reload');
  const fromB = await downloadsOf(client, 'from-b', 'sample');
  assert.equal(native(fromB, 'reviews', 'sample').out, history.out, 'the same history from the files of either profile');

  const refusals = [
    ['a log alone over a log', [file('sample.tir', logFor('sample'))], /sample has a review log already/],
    ['a log alone without its database', [file('nothere.tir', logFor('nothere'))], /has no database nothere/],
  ];
  for (const [what, paths, reason] of refusals) {
    const before = await folderNames(client);
    assert.match(await load(paths), reason, what);
    assert.deepEqual(await folderNames(client), before, `${what} changes nothing`);
  }
  assert.deepEqual(await logOf(client), readFileSync(join(fromA, 'sample.tir')));

  // Logs the checks refuse: the words load without them, the reasons listed.
  const damaged = logFor('damaged');
  damaged[2 * kRecord + 30] ^= 1;
  const refusedLogs = [
    ['another database\'s log', 'other', logFor('vocab'), /^- other\.tir: made for the database vocab, not other$/],
    ['a damaged log', 'damaged', damaged, /^- damaged\.tir: record 3 fails its check$/],
  ];
  for (const [what, name, log, list] of refusedLogs) {
    assert.match(await load([...pairAs(name), file(name + '.tir', log)]),
      new RegExp(`Loaded ${name} with 20 words under 7 headlines; its review log ${name}.tir fails the checks`), what);
    assert.match(await evaluate(client, `document.getElementById('report').textContent`), list, what);
    const names = await folderNames(client);
    assert.ok(names.includes(name + '.tib') && !names.includes(name + '.tir'), `${what}: the words alone`);
  }
  // A torn last answer (a kill while it was written) is left out.
  const torn = logFor('torn');
  assert.match(await load([...pairAs('torn'), file('torn.tir', torn.subarray(0, torn.length - 70))]),
    /Loaded torn with 20 words under 7 headlines, 42 answers of its review log \(its last answer, cut short, left out\)/);
  assert.deepEqual(await folderFile(client, 'torn.tir'), torn.subarray(0, torn.length - kRecord));

  // The three files of the leech scenario, loaded and downloaded again byte
  // for byte; the review CSV as the tool exports it.
  const source = join(work, 'source');
  mkdirSync(source);
  for (const name of ['vocab.tib', 'vocab.tih', 'vocab.tir']) copyFileSync(join(leech, name), join(source, name));
  assert.match(await load(['vocab.tib', 'vocab.tih', 'vocab.tir'].map((n) => join(source, n))),
    /Loaded vocab with 20 words under 7 headlines and 43 answers of its review log/);
  await reload(client);
  const vocab = await downloadsOf(client, 'vocab', 'vocab');
  for (const name of ['vocab.tib', 'vocab.tih', 'vocab.tir'])
    assert.deepEqual(readFileSync(join(vocab, name)), readFileSync(join(source, name)), name);
  const exported = join(work, 'exported');
  await client.Browser.setDownloadBehavior({ behavior: 'allow', downloadPath: exported });
  await evaluate(client, `document.getElementById('databases').value = 'vocab';
    document.getElementById('format').value = 'reviews'; document.getElementById('export').click()`);
  const csv = join(exported, 'vocab-reviews.csv');
  await waitFor(() => existsSync(csv) && !readdirSync(exported).some((n) => n.endsWith('.crdownload')), 10000, 'the export');
  assert.equal(native(source, 'export', 'vocab', '--reviews', 'want.csv').status, 0);
  assert.deepEqual(readFileSync(csv), readFileSync(join(source, 'want.csv')), 'the review CSV as the tool writes it');
  assert.equal(await evaluate(client, `document.getElementById('report').textContent`),
    'export: the answers of vocab.tir written to vocab-reviews.csv', 'the file named as the learner gets it');
  console.log(`ok   reviews: the log whole in storage after ${delays.length} kills, downloaded and loaded with its history kept`);
} catch (e) {
  console.log(`FAIL reviews: after the kills at ${delays.join(', ')}`);
  throw e;
} finally {
  if (browser) await browser.kill();
  await server.close();
  rmSync(work, { recursive: true, force: true });
}
