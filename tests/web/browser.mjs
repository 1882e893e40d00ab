// What the page's browser tests share: the server for the built page,
// Debian's chromium started headless with a profile of the test's choosing
// and driven over its DevTools protocol, and the page's test hooks.
import { spawn } from 'node:child_process';
import CDP from 'chrome-remote-interface';

// The page is served as scripts/web.sh serves it.
export { servePage } from '../../scripts/serve-page.mjs';

export const chromiumPath = process.env.MORVANTE_CHROMIUM || '/usr/bin/chromium';

// Starts chromium headless on the profile folder `profile`; resolves to
// {client, port, kill} (port: its DevTools port, for more tabs). kill() ends it at once (SIGKILL to its process group), as
// a crash or a closed laptop would.
export async function startBrowser(profile) {
  const args = [
    '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-default-browser-check',
    '--force-color-profile=srgb', '--remote-debugging-port=0', `--user-data-dir=${profile}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  args.push('about:blank');
  const child = spawn(chromiumPath, args, { detached: true, stdio: ['ignore', 'ignore', 'pipe'] });
  const port = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('chromium did not start: ' + text)), 30000);
    child.stderr.on('data', (chunk) => {
      text += chunk;
      const m = /DevTools listening on ws:\/\/[^:]+:(\d+)\//.exec(text);
      if (m) { clearTimeout(timer); resolve(Number(m[1])); }
    });
    child.on('exit', (code) => { clearTimeout(timer); reject(new Error(`chromium exited (${code}): ${text}`)); });
  });
  child.stderr.resume();
  const target = await waitFor(async () => (await CDP.List({ port })).find((t) => t.type === 'page'), 10000);
  const client = await CDP({ port, target });
  await client.Page.enable();
  await client.Runtime.enable();
  let gone = false;
  child.on('exit', () => { gone = true; });
  return {
    client,
    port,
    kill: async () => {
      if (gone) return;
      try { await client.close(); } catch { /* the browser may be gone already */ }
      try { process.kill(-child.pid, 'SIGKILL'); } catch { /* already ended */ }
      await waitFor(() => gone, 10000);
    },
  };
}

export async function waitFor(test, ms, what = 'the condition') {
  const end = Date.now() + ms;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 10));
  }
}

export async function evaluate(client, expression) {
  const { result, exceptionDetails } = await client.Runtime.evaluate({ expression, returnByValue: true, awaitPromise: true });
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
  return result.value;
}

// Loads the page; `replay` ({files, steps}) makes it a replay.
export async function openPage(client, url, replay) {
  if (replay) {
    await client.Page.addScriptToEvaluateOnNewDocument({ source: `window.morvanteReplay = ${JSON.stringify(replay)};` });
  }
  await client.Page.navigate({ url });
}

// Waits until the program waits for a key with nothing left to do.
export function waitIdle(client, ms = 60000) {
  return waitFor(() => evaluate(client, 'window.morvante && (morvante.ended !== null || morvante.idle())'), ms,
    'the page to wait for a key');
}

// The 640 x 350 RGBA pixels the page showed last.
export async function pagePixels(client) {
  const base64 = await evaluate(client, `(() => {
    const d = morvante.pixels(); let s = '';
    for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    return btoa(s); })()`);
  return Buffer.from(base64, 'base64');
}

// A key press as the keyboard makes it: {key, code, text?, keyCode?, modifiers?}.
export async function pressKey(client, k) {
  const common = { key: k.key, code: k.code || '', windowsVirtualKeyCode: k.keyCode || 0, modifiers: k.modifiers || 0 };
  await client.Input.dispatchKeyEvent({ type: k.text ? 'keyDown' : 'rawKeyDown', text: k.text, ...common });
  await client.Input.dispatchKeyEvent({ type: 'keyUp', ...common });
}

// Named keys as the keyboard makes them, pressed one by one, each followed
// by the wait until the page waits for the next.
const kKeys = {
  Enter: { key: 'Enter', code: 'Enter', keyCode: 13, text: '\r' },
  Esc: { key: 'Escape', code: 'Escape', keyCode: 27 },
  Insert: { key: 'Insert', code: 'Insert', keyCode: 45 },
  Up: { key: 'ArrowUp', code: 'ArrowUp', keyCode: 38 },
  Down: { key: 'ArrowDown', code: 'ArrowDown', keyCode: 40 },
  Left: { key: 'ArrowLeft', code: 'ArrowLeft', keyCode: 37 },
  Right: { key: 'ArrowRight', code: 'ArrowRight', keyCode: 39 },
  F1: { key: 'F1', code: 'F1', keyCode: 112 },
};
export async function press(client, ...names) {
  for (const name of names) {
    await pressKey(client, kKeys[name]);
    await waitIdle(client);
  }
}

// From the title screen to the word browser of the database `name`. The
// prompt comes by itself while no database is loaded; a database the
// settings name (the sample, from the first visit on) is open from the
// start, and F1 in its browser asks for another.
export async function openDatabase(client, name) {
  const settings = await folderFile(client, 'DefDatb.tib');
  const remembered = settings !== null && settings[0] !== 0 && settings[0] !== 32;
  await press(client, 'Enter', 'Right', 'Right', 'Right', 'Enter', 'Enter', ...(remembered ? ['F1'] : []));
  await typeText(client, name);
  await press(client, 'Enter');
}

// The key presses that type `text` (printable characters).
export async function typeText(client, text) {
  for (const ch of text) await pressKey(client, { key: ch, text: ch });
}

export const repoRoot = new URL('../..', import.meta.url).pathname;

// The files of the page's working folder, and one of them as bytes (null
// when it is not there).
export const kFolder = '/home/web_user/morvante';
export const folderNames = (client) => evaluate(client, `FS.readdir('${kFolder}').filter((n) => n[0] !== '.').sort()`);
export async function folderFile(client, name) {
  const bytes = await evaluate(client,
    `FS.analyzePath('${kFolder}/${name}').exists ? [...FS.readFile('${kFolder}/${name}')] : null`);
  return bytes && Buffer.from(bytes);
}

// The page's message under the screen, once it has one (cleared first by
// `act`, which then does what should bring it).
export async function answerTo(client, act, ms = 20000) {
  await evaluate(client, `document.getElementById('note').textContent = ''`);
  await act();
  return waitFor(() => evaluate(client, `document.getElementById('note').textContent`), ms, 'the page to answer');
}

// Chooses `paths` in the page's file input `selector` (the buttons' own inputs).
export async function chooseFiles(client, selector, paths) {
  const { root } = await client.DOM.getDocument();
  const { nodeId } = await client.DOM.querySelector({ nodeId: root.nodeId, selector });
  await client.DOM.setFileInputFiles({ nodeId, files: paths });
}

// Opens the page again in the same browser, as a reload does.
export async function reload(client) {
  const loaded = client.Page.loadEventFired();
  await client.Page.reload({ ignoreCache: false });
  await loaded;
  await waitIdle(client);
}

// A tab-separated list of `count` words under lessons of 100, as an import
// reads it.
export function wordList(count) {
  const syllables = ['ka', 'kha', 'ga', 'nga', 'ca', 'cha', 'ja', 'nya', 'ta', 'tha', 'da', 'na', 'pa', 'pha', 'ba', 'ma'];
  const lines = ['Tibetan\tEnglish\tLesson'];
  for (let i = 0; i < count; ++i) lines.push(`${syllables[i % syllables.length]}\tword ${i + 1}\tLesson ${Math.floor(i / 100) + 1}`);
  return lines.join('\n') + '\n';
}
