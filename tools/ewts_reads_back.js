// Checks the export's EWTS against an independent reader: reads two files of
// as many lines, Unicode Tibetan and the EWTS written for it, converts each
// EWTS with the jsewts package (npm, Apache-2.0; see docs/DATA.md) and counts
// the lines whose Unicode comes out as the same letters (both compared after
// canonical decomposition, without the tshegs). The lines that differ are
// printed. See docs/EXCHANGE.md for the command.
'use strict';
const fs = require('fs');
const jsewts = require('jsewts');

const letters = (s) => s.normalize('NFD').replace(/[\u0f0b\s]/g, '');
const [unicodeFile, ewtsFile] = process.argv.slice(2);
const unicode = fs.readFileSync(unicodeFile, 'utf8').split('\n');
const ewts = fs.readFileSync(ewtsFile, 'utf8').split('\n');
let same = 0, lines = 0;
for (let i = 0; i < unicode.length; ++i) {
  if (unicode[i] === '') continue;
  ++lines;
  const warnings = [];
  const read = jsewts.fromWylie(ewts[i] || '', null, warnings);
  if (letters(read) === letters(unicode[i])) ++same;
  else console.log(unicode[i] + '\t' + ewts[i] + '\t' + read + (warnings.length ? '\t!' + warnings.join('; ') : ''));
}
console.log(same + ' of ' + lines + ' read back to the same letters');
