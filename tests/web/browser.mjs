// What the page's browser tests share: a small server for the built page,
// Debian's chromium started headless with a profile of the test's choosing
// and driven over its DevTools protocol, and the page's test hooks.
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import CDP from 'chrome-remote-interface';

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
};

// Serves `dir` on 127.0.0.1 at a free port; resolves to {url, close}.
export function servePage(dir) {
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
    const file = join(dir, path.endsWith('/') ? path + 'index.html' : path);
    try {
      const body = await readFile(file);
      res.writeHead(200, { 'Content-Type': kTypes[extname(file)] || 'application/octet-stream' });
      res.end(body);
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => server.close(done)),
  })));
}

export const chromiumPath = process.env.MORVANTE_CHROMIUM || '/usr/bin/chromium';

// Starts chromium headless on the profile folder `profile`; resolves to
// {client, kill}. kill() ends it at once (SIGKILL to its process group), as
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

// The key presses that type `text` (printable characters).
export async function typeText(client, text) {
  for (const ch of text) await pressKey(client, { key: ch, text: ch });
}

export const repoRoot = new URL('../..', import.meta.url).pathname;
