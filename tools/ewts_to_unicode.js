// A yardstick of tools/measure_tool.sh and bench/from_wylie_vs_jsewts.sh:
// EWTS to Unicode by an independent converter, the npm package jsewts
// (Apache-2.0, a port of the reference Java converter of the Extended Wylie
// scheme), one line of standard input at a time, as `morvante-tool` reads
// its batch. Nothing of it ships or builds with the program.
//
//   NODE_PATH=DIR/node_modules node tools/ewts_to_unicode.js < EWTS > UNICODE
'use strict';
const jsewts = require('jsewts');

const lines = require('fs').readFileSync(0, 'utf8').split('\n');
const out = [];
for (const line of lines) if (line !== '') out.push(jsewts.fromWylie(line));
process.stdout.write(out.join('\n') + '\n');
