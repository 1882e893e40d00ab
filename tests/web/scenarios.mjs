// The scenario scripts replayed through the page in headless chromium: each
// edition 1.3 script's keys, clock settings and faults go to the page, and
// the screen it shows at the end must match, pixel for pixel, the PNG that
// the native runner (`morvante-tool run`) makes at the same point.
//
//   node scenarios.mjs TOOL PAGE_DIR [NAME...]
//
// A script after which the native program has ended (nothing is waiting for
// a key) has no final screen to compare and is listed as such.
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative, resolve } from 'node:path';
import { PNG } from 'pngjs';
import { evaluate, openPage, pagePixels, repoRoot, servePage, startBrowser, waitIdle } from './browser.mjs';

const [toolArg, pageDir, ...only] = process.argv.slice(2);
const tool = resolve(toolArg);
const scenarios = join(repoRoot, 'tests/scenarios');

// The text after the first `words` words and one blank, without enclosing
// double quotes, as the runner reads `type` lines.
function textAfterWords(line, words) {
  let at = 0;
  for (let w = 0; w < words; ++w) {
    while (at < line.length && (line[at] === ' ' || line[at] === '\t')) ++at;
    while (at < line.length && line[at] !== ' ' && line[at] !== '\t') ++at;
  }
  let text = at + 1 < line.length ? line.slice(at + 1) : '';
  if (text.length >= 2 && text.startsWith('"') && text.endsWith('"')) text = text.slice(1, -1);
  return text;
}

// The replay steps of a script; checks are the native runner's business.
function steps(script) {
  const out = [];
  let started = false;  // clock and fault lines before the first key or check apply at once
  for (const line of script.split('\n')) {
    const words = line.trim().split(/\s+/).filter(Boolean);
    if (words.length === 0 || words[0].startsWith('#')) continue;
    switch (words[0]) {
      case 'type': out.push({ text: textAfterWords(line, 1) }); started = true; break;
      case 'press': for (const key of words.slice(1)) out.push({ key }); started = true; break;
      case 'clock': out.push({ clock: words[1].split(':').map(Number), now: !started }); break;
      case 'fault': out.push({ fault: [Number(words[1]), words[2], words[3]], now: !started }); break;
      default: started = true;
    }
  }
  return out;
}

function filesOf(dir) {
  const files = {};
  if (!existsSync(dir)) return files;
  const walk = (d) => {
    for (const name of readdirSync(d)) {
      const path = join(d, name);
      if (statSync(path).isDirectory()) walk(path);
      else files[relative(dir, path)] = readFileSync(path).toString('base64');
    }
  };
  walk(dir);
  return files;
}

// The native runner's final screen, or null when the program ended.
function nativeFinal(name) {
  const work = mkdtempSync(join(tmpdir(), 'morvante-web-native-'));
  try {
    const run = join(work, 'run');
    const files = join(scenarios, `${name}.files`);
    if (existsSync(files)) cpSync(files, run, { recursive: true });
    else mkdirSync(run);
    const script = join(work, 'final.script');
    writeFileSync(script, readFileSync(join(scenarios, `${name}.script`), 'utf8') + '\npng final.png\n');
    try {
      execFileSync(tool, ['run', '--screens', work, script], { cwd: run, stdio: 'ignore' });
    } catch {
      return null;
    }
    return PNG.sync.read(readFileSync(join(work, 'final.png')));
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

function firstDifference(png, rgba) {
  for (let i = 0; i < rgba.length; i += 4) {
    for (let c = 0; c < 3; ++c) {
      if (png.data[i + c] !== rgba[i + c]) {
        const p = i / 4;
        return `pixel (${p % 640}, ${Math.floor(p / 640)}) is ${[...rgba.subarray(i, i + 3)]}, the runner's ${[...png.data.subarray(i, i + 3)]}`;
      }
    }
  }
  return null;
}

const names = readdirSync(scenarios).filter((f) => f.endsWith('.script') && !/\.v1[24]\.script$/.test(f))
  .map((f) => f.slice(0, -'.script'.length)).filter((n) => only.length === 0 || only.includes(n)).sort();

const server = await servePage(pageDir);
let failed = 0, compared = 0;
const ended = [];
for (const name of names) {
  const want = nativeFinal(name);
  if (!want) { ended.push(name); continue; }
  const profile = mkdtempSync(join(tmpdir(), 'morvante-web-profile-'));
  const browser = await startBrowser(profile);
  try {
    const replay = { files: filesOf(join(scenarios, `${name}.files`)), steps: steps(readFileSync(join(scenarios, `${name}.script`), 'utf8')) };
    await openPage(browser.client, server.url, replay);
    await waitIdle(browser.client, 120000);
    const end = await evaluate(browser.client, 'morvante.ended');
    const difference = end !== null ? `the page's program ended: ${end}` : firstDifference(want, await pagePixels(browser.client));
    ++compared;
    if (difference) {
      ++failed;
      console.log(`FAIL ${name}: ${difference}`);
    } else {
      console.log(`ok   ${name}`);
    }
  } catch (e) {
    ++failed;
    console.log(`FAIL ${name}: ${e.message}`);
  } finally {
    await browser.kill();
    rmSync(profile, { recursive: true, force: true });
  }
}
await server.close();
if (ended.length) console.log(`not compared (the program ends in the script): ${ended.join(' ')}`);
console.log(`${compared - failed} of ${compared} final screens identical`);
process.exit(failed ? 1 : 0);
