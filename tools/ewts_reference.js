// The EWTS reference for the Wylie agreement test: reads the syllable list
// (one syllable a line, "#" lines skipped) on standard input and writes
// "syllable<TAB>EWTS" lines, the EWTS from an independent converter, the
// jsewts package (npm, Apache-2.0, a port of the reference Java converter of
// the Extended Wylie scheme). A syllable the converter warns about is
// written with the warning instead of a transliteration, so that it cannot
// pass for agreement. See docs/DATA.md for the command.
'use strict';
const jsewts = require('jsewts');

const lines = require('fs').readFileSync(0, 'utf8').split('\n');
const out = [];
for (const syllable of lines) {
  if (syllable === '' || syllable.startsWith('#')) continue;
  const warnings = [];
  const ewts = jsewts.toWylie(syllable, false, warnings);
  out.push(syllable + '\t' + (warnings.length ? '!' + warnings.join('; ') : ewts));
}
process.stdout.write(out.join('\n') + '\n');
