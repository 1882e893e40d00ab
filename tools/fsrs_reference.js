// The FSRS reference for the scheduler's agreement test: reads lines
// "CARD RATING DAYS" on standard input (as `morvante-tool schedule -` does:
// any token naming the card, the rating 1 to 4, the days since that card's
// previous review, 0 for its first) and writes "CARD STABILITY DIFFICULTY
// INTERVAL" lines, scheduled by the npm package ts-fsrs (MIT) with its
// FSRS-6 default weights, desired retention 0.9, maximum interval 36500
// days, no learning steps and no fuzz. Each card's reviews fall on whole
// days at noon UTC, DAYS after its previous one. "#" lines are skipped. See
// docs/DATA.md for the command.
'use strict';
const { fsrs, createEmptyCard } = require('ts-fsrs');

const scheduler = fsrs({ request_retention: 0.9, maximum_interval: 36500, enable_fuzz: false, enable_short_term: false });
const cards = new Map();
const out = [];
const start = Date.UTC(2026, 0, 1, 12);
for (const line of require('fs').readFileSync(0, 'utf8').split('\n')) {
  const words = line.trim().split(/\s+/);
  if (words[0] === '' || words[0].startsWith('#')) continue;
  const [name, rating, days] = [words[0], Number(words[1]), Number(words[2])];
  let entry = cards.get(name);
  if (!entry) entry = { card: createEmptyCard(new Date(start)), at: start };
  else entry.at += days * 86400000;
  const now = new Date(entry.at);
  entry.card = scheduler.next(entry.card, now, rating).card;
  cards.set(name, entry);
  out.push([name, entry.card.stability.toPrecision(12), entry.card.difficulty.toPrecision(12), entry.card.scheduled_days].join(' '));
}
process.stdout.write(out.join('\n') + '\n');
