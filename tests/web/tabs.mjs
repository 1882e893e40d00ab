// Two tabs of the page in one browser: the second says in words that the
// program is open in another tab, does not start it and changes nothing;
// when the first is closed, the second takes over with the folder as the
// first left it.
//
//   node tabs.mjs PAGE_DIR
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import CDP from 'chrome-remote-interface';
import { answerTo, chooseFiles, evaluate, folderNames, openPage, repoRoot, servePage, startBrowser, waitFor,
  waitIdle } from './browser.mjs';

const [pageDir] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), 'morvante-web-tabs-'));
const source = join(repoRoot, 'tests/scenarios/database_insert.files');
const pair = ['tib', 'tih'].map((ext) => {
  const path = join(work, `lesson.${ext}`);
  writeFileSync(path, readFileSync(join(source, `edit.${ext}`)));
  return path;
});
const note = (client) => evaluate(client, `document.getElementById('note').textContent`);

const server = await servePage(pageDir);
const browser = await startBrowser(join(work, 'profile'));
let second = null;
try {
  const first = browser.client;
  await openPage(first, server.url);
  await waitIdle(first);

  const target = await CDP.New({ port: browser.port, url: server.url });
  second = await CDP({ port: browser.port, target });
  await second.Runtime.enable();
  await waitFor(async () => /open in another tab/.test(await evaluate(second, `document.getElementById('note')?.textContent || ''`)),
    20000, 'the second tab to say it waits');
  assert.equal(await evaluate(second, 'morvante.idle()'), false, 'the second tab does not start the program');
  assert.match(await answerTo(second, () => evaluate(second, `document.getElementById('download').click()`)),
    /not open in this tab/, 'its buttons change nothing');

  // The first tab keeps a database, then is closed: the second has it.
  assert.match(await answerTo(first, () => chooseFiles(first, '#load', pair)), /Loaded lesson/);
  const { targetInfo } = await first.Target.getTargetInfo();
  await CDP.Close({ port: browser.port, id: targetInfo.targetId });
  await waitIdle(second);
  assert.equal(await note(second), '', 'the waiting message is gone');
  assert.deepEqual(await folderNames(second), ['DefDatb.tib', 'lesson.tib', 'lesson.tih', 'sample.tib', 'sample.tih'],
    'the second tab took over the folder the first left');
  console.log('ok   tabs: a second tab waits, changes nothing and takes over when the first is closed');
} finally {
  if (second) await second.close().catch(() => {});
  await browser.kill();
  await server.close();
  rmSync(work, { recursive: true, force: true });
}
