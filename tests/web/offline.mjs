// The page with no server, once visited: the service worker answers every
// file and the working folder is the browser's, so a reload after the
// server has gone shows the program with the learner's database. And the
// server sends a file compressed exactly when the browser accepts it.
//
//   node offline.mjs PAGE_DIR
import assert from 'node:assert/strict';
import { get } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gunzipSync } from 'node:zlib';
import { answerTo, chooseFiles, evaluate, folderNames, openPage, reload, repoRoot, servePage, startBrowser,
  waitFor, waitIdle } from './browser.mjs';

const [pageDir] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), 'morvante-web-offline-'));
const source = join(repoRoot, 'tests/scenarios/database_insert.files');
const pair = ['tib', 'tih'].map((ext) => {
  const path = join(work, `lesson.${ext}`);
  writeFileSync(path, readFileSync(join(source, `edit.${ext}`)));
  return path;
});

const fetchRaw = (url, headers) => new Promise((resolve, reject) => get(url, { headers }, (res) => {
  const chunks = [];
  res.on('data', (c) => chunks.push(c));
  res.on('end', () => resolve({ encoding: res.headers['content-encoding'], body: Buffer.concat(chunks) }));
}).on('error', reject));

const server = await servePage(pageDir);
const browser = await startBrowser(join(work, 'profile'));
const { client } = browser;
try {
  const wasm = readFileSync(join(pageDir, 'morvante.wasm'));
  const packed = await fetchRaw(server.url + 'morvante.wasm', { 'Accept-Encoding': 'gzip, deflate' });
  assert.equal(packed.encoding, 'gzip', 'compressed for a browser that accepts gzip');
  assert.ok(packed.body.length < wasm.length);
  assert.deepEqual(gunzipSync(packed.body), wasm);
  for (const accept of [undefined, 'identity', 'gzip;q=0']) {
    const plain = await fetchRaw(server.url + 'morvante.wasm', accept ? { 'Accept-Encoding': accept } : {});
    assert.equal(plain.encoding, undefined, `as it is for Accept-Encoding ${accept}`);
    assert.deepEqual(plain.body, wasm);
  }

  await openPage(client, server.url);
  await waitIdle(client);
  assert.match(await answerTo(client, () => chooseFiles(client, '#load', pair)), /Loaded lesson/);
  await waitFor(() => evaluate(client, `navigator.serviceWorker.ready.then(() => caches.open('morvante-page'))
    .then((c) => c.keys()).then((keys) => keys.length >= 11)`), 30000, 'the service worker to keep the page');

  await server.close();
  await reload(client);
  assert.equal(await evaluate(client, 'morvante.ended'), null, 'the program runs with no server');
  assert.deepEqual(await folderNames(client), ['DefDatb.tib', 'lesson.tib', 'lesson.tih', 'sample.tib', 'sample.tih'],
    'with the folder');
  console.log('ok   offline: the page and its folder with no server once visited; files compressed where accepted');
} finally {
  await browser.kill();
  await server.close();
  rmSync(work, { recursive: true, force: true });
}
