// The page's buttons for a database's two files: a pair loaded lands in the
// working folder as it was chosen and is listed; a pair that is damaged,
// incomplete, badly named or named as a database already there is refused
// with the reason and leaves the folder as it was; a download gives both
// files byte for byte.
//
//   node files.mjs PAGE_DIR
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { evaluate, openPage, repoRoot, servePage, startBrowser, waitFor, waitIdle } from './browser.mjs';

const [pageDir] = process.argv.slice(2);
const folder = '/home/web_user/morvante';
const work = mkdtempSync(join(tmpdir(), 'morvante-web-files-'));
const source = join(repoRoot, 'tests/scenarios/database_insert.files');
const file = (name, bytes) => { const p = join(work, name); writeFileSync(p, bytes); return p; };
const words = readFileSync(join(source, 'edit.tib'));
const headlines = readFileSync(join(source, 'edit.tih'));

const server = await servePage(pageDir);
const browser = await startBrowser(join(work, 'profile'));
const { client } = browser;
try {
  await openPage(client, server.url);
  await waitIdle(client);
  const folderNames = () => evaluate(client, `FS.readdir('${folder}').filter((n) => n[0] !== '.').sort()`);
  const note = () => evaluate(client, `document.getElementById('note').textContent`);
  const { root } = await client.DOM.getDocument();
  const { nodeId } = await client.DOM.querySelector({ nodeId: root.nodeId, selector: '#load' });
  const load = async (paths) => {
    await evaluate(client, `document.getElementById('note').textContent = ''`);
    await client.DOM.setFileInputFiles({ nodeId, files: paths });
    return waitFor(note, 10000, 'the page to answer the loading');
  };

  const refusals = [
    ['a damaged pair', [file('bad.tib', words), file('bad.tih', headlines.subarray(0, 47))], /bad is damaged/],
    ['half a pair', [file('half.tib', words)], /Choose both files of half/],
    ['a name already there', [file('sample.tib', words), file('sample.tih', headlines)], /has a database sample already/],
    ['a name the folder cannot hold', [file('.hidden.tib', words), file('.hidden.tih', headlines)], /cannot be a database name/],
    ['the settings file', [file('DefDatb.tib', words), file('DefDatb.tih', headlines)], /cannot be a database name/],
  ];
  for (const [what, paths, reason] of refusals) {
    const before = await folderNames();
    assert.match(await load(paths), reason, what);
    assert.deepEqual(await folderNames(), before, `${what} leaves the folder as it was`);
  }

  assert.match(await load([file('lesson.tib', words), file('lesson.tih', headlines)]), /Loaded lesson/);
  assert.deepEqual(await folderNames(), ['lesson.tib', 'lesson.tih', 'sample.tib', 'sample.tih']);
  const stored = await evaluate(client, `[...FS.readFile('${folder}/lesson.tib')]`);
  assert.deepEqual(Buffer.from(stored), words, 'the word file as chosen');
  assert.deepEqual(await evaluate(client, `[...document.getElementById('databases').options].map((o) => o.value)`),
    ['lesson', 'sample']);

  const downloads = join(work, 'downloads');
  await client.Browser.setDownloadBehavior({ behavior: 'allow', downloadPath: downloads });
  await evaluate(client, `document.getElementById('databases').value = 'lesson'; document.getElementById('download').click()`);
  await waitFor(() => { try { return readdirSync(downloads).filter((n) => !n.endsWith('.crdownload')).length === 2; } catch { return false; } },
    10000, 'the two downloads');
  assert.deepEqual(readFileSync(join(downloads, 'lesson.tib')), words);
  assert.deepEqual(readFileSync(join(downloads, 'lesson.tih')), headlines);
  console.log('ok   files: a database\'s two files loaded, refused with reasons, and downloaded');
} finally {
  await browser.kill();
  await server.close();
  rmSync(work, { recursive: true, force: true });
}
