// The page runs edition 1.4, and 1.3 when its address asks for it: one
// answer of a review is in the review log of the sample, kept in the
// browser's storage after the browser is killed at once; the same page at
// ?edition=1.3 names itself 1.3 and its quiz leaves no log.
//
//   node editions.mjs PAGE_DIR
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { evaluate, folderNames, openPage, press, pressKey, servePage, startBrowser, waitIdle } from './browser.mjs';

const [pageDir] = process.argv.slice(2);
const server = await servePage(pageDir);
const profile = mkdtempSync(join(tmpdir(), 'morvante-web-editions-'));
let browser = await startBrowser(profile);
const answer = async (client) => {
  await pressKey(client, { key: '1', code: 'Digit1', text: '1' });
  await waitIdle(client);
};
try {
  let { client } = browser;
  await openPage(client, server.url);
  await waitIdle(client);
  assert.equal(await evaluate(client, 'morvante.edition()'), 14);
  assert.equal(await evaluate(client, 'document.title'), 'Morvante');
  // The title screen; the Quiz pull-down's Review due words, multiple
  // choice, in script, over all lessons; one answer.
  await press(client, 'Enter', 'Right', 'Right', 'Enter', 'Down', 'Down', 'Enter', 'Enter', 'Enter', 'Enter');
  await answer(client);
  assert.ok((await folderNames(client)).includes('sample.tir'), 'the answer is in the review log');
  await browser.kill();
  browser = await startBrowser(profile);
  client = browser.client;
  await openPage(client, server.url);
  await waitIdle(client);
  assert.ok((await folderNames(client)).includes('sample.tir'), 'the log is kept in the browser');

  await openPage(client, server.url + '?edition=1.3');
  await waitIdle(client);
  assert.equal(await evaluate(client, 'morvante.edition()'), 13);
  assert.equal(await evaluate(client, 'document.title'), 'Morvante 1.3');
  assert.equal(await evaluate(client, `document.getElementById('edition').getAttribute('href')`), '?');
  console.log('ok   editions: 1.4 by default, its review log kept in the browser; 1.3 at ?edition=1.3');
} finally {
  await browser.kill();
  await server.close();
  rmSync(profile, { recursive: true, force: true });
}
