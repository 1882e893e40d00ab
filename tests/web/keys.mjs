// The page's keyboard: key presses as chromium's keyboard makes them, each
// with the key code the program must get (as the window gives it) and
// whether the browser's own use of the key is held back. The page is a
// replay without steps, so the keys are read and logged but do not move the
// program.
//
//   node keys.mjs PAGE_DIR
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { evaluate, openPage, pressKey, servePage, startBrowser, waitIdle } from './browser.mjs';

const [pageDir] = process.argv.slice(2);
const Alt = 1, Ctrl = 2, Shift = 8;
const ext = (scan) => [0, scan];

// [what, key press, the code the program gets (null: not taken)]
const kCases = [
  ['F1 (the browser\'s help)', { key: 'F1', code: 'F1', keyCode: 112 }, ext(59)],
  ['F5 (the browser\'s reload)', { key: 'F5', code: 'F5', keyCode: 116 }, ext(63)],
  ['F10', { key: 'F10', code: 'F10', keyCode: 121 }, ext(68)],
  ['F11 stays the browser\'s', { key: 'F11', code: 'F11', keyCode: 122 }, null],
  ['F12 stays the browser\'s', { key: 'F12', code: 'F12', keyCode: 123 }, null],
  ['Up', { key: 'ArrowUp', code: 'ArrowUp', keyCode: 38 }, ext(72)],
  ['Down (would scroll)', { key: 'ArrowDown', code: 'ArrowDown', keyCode: 40 }, ext(80)],
  ['Left', { key: 'ArrowLeft', code: 'ArrowLeft', keyCode: 37 }, ext(75)],
  ['Right', { key: 'ArrowRight', code: 'ArrowRight', keyCode: 39 }, ext(77)],
  ['Home', { key: 'Home', code: 'Home', keyCode: 36 }, ext(71)],
  ['End', { key: 'End', code: 'End', keyCode: 35 }, ext(79)],
  ['PgUp', { key: 'PageUp', code: 'PageUp', keyCode: 33 }, ext(73)],
  ['PgDn', { key: 'PageDown', code: 'PageDown', keyCode: 34 }, ext(81)],
  ['Insert', { key: 'Insert', code: 'Insert', keyCode: 45 }, ext(82)],
  ['Delete', { key: 'Delete', code: 'Delete', keyCode: 46 }, ext(83)],
  ['keypad Enter', { key: 'Enter', code: 'NumpadEnter', keyCode: 13, text: '\r' }, [13]],
  ['Esc', { key: 'Escape', code: 'Escape', keyCode: 27 }, [27]],
  ['Backspace (the browser\'s back)', { key: 'Backspace', code: 'Backspace', keyCode: 8 }, [8]],
  ['Tab (would leave the page)', { key: 'Tab', code: 'Tab', keyCode: 9 }, [9]],
  ['Shift+Tab', { key: 'Tab', code: 'Tab', keyCode: 9, modifiers: Shift }, ext(15)],
  ['Space (would scroll)', { key: ' ', code: 'Space', keyCode: 32, text: ' ' }, [32]],
  ['a', { key: 'a', code: 'KeyA', keyCode: 65, text: 'a' }, [97]],
  ['Shift+a', { key: 'A', code: 'KeyA', keyCode: 65, text: 'A', modifiers: Shift }, [65]],
  ['apostrophe, the syllable mark', { key: "'", code: 'Quote', keyCode: 222, text: "'" }, [39]],
  ['é, in code page 437', { key: 'é', code: 'KeyE', keyCode: 69, text: 'é' }, [130]],
  ['a letter code page 437 lacks', { key: 'ཀ', code: 'KeyK', keyCode: 75, text: 'ཀ' }, null],
  ['a tilde', { key: '~', code: 'Backquote', keyCode: 192, text: '~', modifiers: Shift }, [126]],
  ['a heart, the picture of byte 3, types nothing', { key: '♥', code: 'KeyH', keyCode: 72, text: '♥' }, null],
  ['Alt+E (the browser\'s menu)', { key: 'e', code: 'KeyE', keyCode: 69, modifiers: Alt }, ext(18)],
  ['Alt+K', { key: 'k', code: 'KeyK', keyCode: 75, modifiers: Alt }, ext(37)],
  ['Alt+S', { key: 's', code: 'KeyS', keyCode: 83, modifiers: Alt }, ext(31)],
  ['Alt+W', { key: 'w', code: 'KeyW', keyCode: 87, modifiers: Alt }, ext(17)],
  ['Alt+X where the layout gives another character', { key: '≈', code: 'KeyX', keyCode: 88, modifiers: Alt }, ext(45)],
  ['Alt with a digit types nothing', { key: '1', code: 'Digit1', keyCode: 49, modifiers: Alt }, null],
  ['Ctrl+R stays the browser\'s', { key: 'r', code: 'KeyR', keyCode: 82, modifiers: Ctrl }, null],
  ['Ctrl+Left stays the browser\'s', { key: 'ArrowLeft', code: 'ArrowLeft', keyCode: 37, modifiers: Ctrl }, null],
  ['Shift alone', { key: 'Shift', code: 'ShiftLeft', keyCode: 16, modifiers: Shift }, null],
];

const server = await servePage(pageDir);
const profile = mkdtempSync(join(tmpdir(), 'morvante-web-keys-'));
const browser = await startBrowser(profile);
let failed = 0;
try {
  const { client } = browser;
  await openPage(client, server.url, { files: {}, steps: [] });
  await waitIdle(client);
  // Listens after the page's own handler, so it sees what that one did.
  await evaluate(client, `window.prevented = [];
    window.addEventListener('keydown', (e) => prevented.push(e.defaultPrevented));`);
  for (const [what, press, want] of kCases) {
    const before = await evaluate(client, 'morvante.keyLog.length');
    await pressKey(client, press);
    const [log, held] = await evaluate(client, '[morvante.keyLog.slice(-1)[0], prevented.slice(-1)[0]]');
    const got = (await evaluate(client, 'morvante.keyLog.length')) > before ? log : null;
    const problems = [];
    if (JSON.stringify(got) !== JSON.stringify(want)) problems.push(`the program gets ${JSON.stringify(got)}, not ${JSON.stringify(want)}`);
    if (held !== (want !== null)) problems.push(held ? 'the browser is kept from it' : 'the browser acts on it as well');
    if (problems.length) {
      ++failed;
      console.log(`FAIL key ${what}: ${problems.join('; ')}`);
    }
  }
  // Alt+Enter is full screen, as in the window; the program does not see it.
  const before = await evaluate(client, 'morvante.keyLog.length');
  await pressKey(client, { key: 'Enter', code: 'Enter', keyCode: 13, modifiers: Alt });
  if ((await evaluate(client, 'morvante.keyLog.length')) !== before || !(await evaluate(client, 'prevented.slice(-1)[0]'))) {
    ++failed;
    console.log('FAIL key Alt+Enter: it must switch full screen only');
  }
} finally {
  await browser.kill();
  await server.close();
  rmSync(profile, { recursive: true, force: true });
}
console.log(failed ? "some keys are not taken as the window takes them" : "ok   keys: every key press as the window takes it");
process.exit(failed ? 1 : 0);
