// The web page against the native program, in the same run: start-up to the
// title screen waiting for a key, and one redraw of a word-browser page (the
// sample's first lesson, Page Down and Page Up in turn). The native figures
// come from morvante-bench (bench/program_bench.cpp) run here first; the
// page's from headless chromium: the start from the moment the page begins
// to load (a first visit: a fresh profile, the sample copied in) to the
// program's first wait for a key, a redraw from the key handed over to the
// next wait, the page's painting included. The start has a second
// yardstick: a static page of the same files (every file of the page fetched
// on a first visit, nothing run), from the moment it begins to load to the
// last byte in. Starts of the two alternate. Then an import of 2,000 words
// from a text file: in the page, from the file read to the folder stored in
// IndexedDB (`morvante.lastImportMs`), against `morvante-tool import` of the
// same file as a whole process in a fresh folder, the two alternating.
// Prints a table for docs/PERFORMANCE.md, and the sizes of the page's files.
//
//   node bench.mjs MORVANTE_BENCH PAGE_DIR TOOL [BEFORE_PAGE_DIR]
import { execFileSync, spawnSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chooseFiles, evaluate, openPage, servePage, startBrowser, waitFor, waitIdle, wordList } from './browser.mjs';

const [bench, pageDir, tool, beforeDir] = process.argv.slice(2);
const kStarts = 7, kBatches = 40, kBatch = 10, kImports = 5;
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

const native = JSON.parse(execFileSync(bench, ['--benchmark_filter=StartToTitle|BrowserPages',
  '--benchmark_format=json', '--benchmark_repetitions=5', '--benchmark_report_aggregates_only=true'],
{ encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }));
const nativeMs = (name) => native.benchmarks.find((b) => b.name === `${name}_median`).real_time;
const nativeStart = nativeMs('BM_StartToTitle');
const nativeRedraw = (nativeMs('BM_BrowserPages/200') - nativeMs('BM_BrowserPages/0')) / 200;

const server = await servePage(pageDir);
// Another build of the page (BEFORE_PAGE_DIR, its build as it stood before a
// change), measured beside this one in the same run, its starts and redraws
// in turn with this one's.
const before = beforeDir ? await servePage(beforeDir) : null;
// The static page: the page's files beside a page that only fetches them all.
const staticDir = mkdtempSync(join(tmpdir(), 'morvante-web-static-'));
const pageFiles = readdirSync(pageDir).filter((name) => name !== 'index.html');
for (const name of pageFiles) symlinkSync(join(pageDir, name), join(staticDir, name));
writeFileSync(join(staticDir, 'index.html'), `<!doctype html><meta charset="utf-8"><title>static</title>
<script>Promise.all(${JSON.stringify(pageFiles)}.map((n) => fetch(n).then((r) => r.arrayBuffer())))
  .then(() => { window.loadedAt = performance.now(); });</script>`);
const staticServer = await servePage(staticDir);
const starts = [], staticStarts = [], beforeStarts = [];
const kinds = [[starts, server], [staticStarts, staticServer], ...(before ? [[beforeStarts, before]] : [])];
for (let i = 0; i < kStarts; ++i) {
  for (const [times, where] of kinds) {
    const profile = mkdtempSync(join(tmpdir(), 'morvante-web-bench-'));
    const browser = await startBrowser(profile);
    try {
      await openPage(browser.client, where.url);
      if (where === staticServer) {
        times.push(await waitFor(() => evaluate(browser.client, 'window.loadedAt'), 60000, 'the static page'));
      } else {
        await waitIdle(browser.client);
        times.push(await evaluate(browser.client, 'morvante.firstWaitAt'));
      }
    } finally {
      await browser.kill();
      rmSync(profile, { recursive: true, force: true });
    }
  }
}
await staticServer.close();
rmSync(staticDir, { recursive: true, force: true });

// A browser with the word browser's page open, replaying keys.
async function wordBrowser(where) {
  const profile = mkdtempSync(join(tmpdir(), 'morvante-web-bench-'));
  const browser = await startBrowser(profile);
  const sample = (name) => readFileSync(join(pageDir, '..', 'data', name)).toString('base64');
  const way = ['Enter', 'Right', 'Right', 'Right', 'Enter', 'Enter'].map((key) => ({ key }))
    .concat([{ text: 'sample' }, { key: 'Enter' }, { key: 'Enter' }]);
  await openPage(browser.client, where.url, { files: { 'sample.tib': sample('sample.tib'), 'sample.tih': sample('sample.tih') }, steps: way });
  await waitIdle(browser.client);
  return { browser, close: async () => { await browser.kill(); rmSync(profile, { recursive: true, force: true }); } };
}
// The page's clock counts in steps of 0.1 ms, as long as a redraw: each time
// is of a batch of redraws one after another, over their number.
const batch = (client) => evaluate(client, `(async () => {
  const t0 = performance.now();
  for (let i = 0; i < ${kBatch}; ++i) {
    const waited = new Promise((resolve) => { morvante.onWait = resolve; });
    morvante.replay([{ key: i % 2 ? 'PgUp' : 'PgDn' }]);
    await waited;
  }
  return (performance.now() - t0) / ${kBatch}; })()`);
const redraws = [], beforeRedraws = [];
const pages = [[redraws, await wordBrowser(server)], ...(before ? [[beforeRedraws, await wordBrowser(before)]] : [])];
try {
  for (let i = 0; i < kBatches; ++i) for (const [times, { browser }] of pages) times.push(await batch(browser.client));
  for (const [, { browser }] of pages) await waitFor(() => evaluate(browser.client, 'morvante.idle()'), 10000);
} finally {
  for (const [, page] of pages) await page.close();
  if (before) await before.close();
}

// 2,000 words imported, in the page (a visitor's, on the folder the browser
// keeps) and by the tool, in turn.
const importDir = mkdtempSync(join(tmpdir(), 'morvante-web-bench-import-'));
const importer = await startBrowser(join(importDir, 'profile'));
const pageImports = [], nativeImports = [];
try {
  await openPage(importer.client, server.url);
  await waitIdle(importer.client);
  for (let i = 0; i < kImports; ++i) {
    const list = join(importDir, `list${i}.tsv`);
    writeFileSync(list, wordList(2000));
    await evaluate(importer.client, 'morvante.lastImportMs = null');
    await chooseFiles(importer.client, '#import', [list]);
    pageImports.push(await waitFor(() => evaluate(importer.client, 'morvante.lastImportMs'), 60000, 'the import'));
    const folder = mkdtempSync(join(importDir, 'native-'));
    for (const name of ['sample.tib', 'sample.tih']) copyFileSync(join(pageDir, '..', 'data', name), join(folder, name));
    const t0 = performance.now();
    const run = spawnSync(tool, ['import', 'list', list], { cwd: folder, stdio: 'ignore' });
    nativeImports.push(performance.now() - t0);
    if (run.status !== 0) throw new Error('morvante-tool import failed');
  }
} finally {
  await importer.kill();
  rmSync(importDir, { recursive: true, force: true });
  await server.close();
}

const webStart = median(starts), webRedraw = median(redraws), staticStart = median(staticStarts);
const pageImport = median(pageImports), nativeImport = median(nativeImports);
const size = (name) => statSync(join(pageDir, name)).size;
const kb = (n) => `${(n / 1000).toFixed(0)} KB`;
const ms = (t, digits) => `${t.toFixed(digits)} ms`;
console.log('| Measure | Native (headless runner) | Page (headless chromium) | Page / native |' + (before ? ' Page before | Before / native |' : ''));
console.log('|---|---|---|---|' + (before ? '---|---|' : ''));
const row = (what, yardstick, page, was, digits) => console.log(`| ${what} | ${ms(yardstick, digits)} | ${ms(page, digits)} | ` +
  `${(page / yardstick).toFixed(1)} x |` + (!before ? '' : was === null ? ' | |' : ` ${ms(was, digits)} | ${(was / yardstick).toFixed(1)} x |`));
const beforeStart = before ? median(beforeStarts) : null;
row('start to the title screen', nativeStart, webStart, beforeStart, 2);
row('start to the title screen, against a static page of the same files (yardstick: the static page)', staticStart, webStart,
  beforeStart, 1);
row('word-browser page redraw', nativeRedraw, webRedraw, before ? median(beforeRedraws) : null, 3);
row('import of 2,000 words, against morvante-tool import', nativeImport, pageImport, null, 1);
console.log('');
console.log('| File | Size | Gzipped |');
console.log('|---|---|---|');
for (const name of ['morvante.wasm', 'morvante.js', 'morvante.data', 'page.js']) {
  console.log(`| ${name} | ${kb(size(name))} | ${kb(gzipSync(readFileSync(join(pageDir, name)), { level: 9 }).length)} |`);
}
