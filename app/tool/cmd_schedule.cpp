// `morvante-tool schedule -`: the review scheduler from outside. Each line
// of standard input, "CARD RATING DAYS" (any token naming the card, the
// rating 1 "again" to 4 "easy", the days since that card's previous review,
// 0 for its first), gives the line "CARD STABILITY DIFFICULTY INTERVAL": the
// card's memory after the answer (stability in days, difficulty 1 to 10, to
// 12 significant digits) and the next interval in whole days, without fuzz.
// Blank lines and "#" lines are skipped; a malformed line ends the run with
// status 2 after the lines before it were answered.
#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "app/tool/Tool.h"
#include "quiz/Fsrs.h"

namespace morv::tool {
namespace {

int Schedule(const std::vector<std::string>& args) {
  if (args.size() != 1 || args[0] != "-") return UsageError("schedule", args);
  std::map<std::string, Memory> cards;
  std::string line;
  for (int lineNo = 1; std::getline(std::cin, line); ++lineNo) {
    std::istringstream in(line);
    std::string card, extra;
    long rating = 0, days = -1;
    if (!(in >> card) || card[0] == '#') continue;
    if (!(in >> rating >> days) || (in >> extra) || rating < 1 || rating > 4 || days < 0 || days > 1000000) {
      std::fprintf(stderr, "schedule: line %d: want CARD RATING DAYS (rating 1 to 4, days 0 or more)\n", lineNo);
      return 2;
    }
    Memory& memory = cards[card];
    const Scheduled next = morv::Schedule(memory, static_cast<int>(days), static_cast<Rating>(rating));
    memory = next.memory;
    std::printf("%s %.12g %.12g %d\n", card.c_str(), memory.stability, memory.difficulty, next.interval);
  }
  return 0;
}

}  // namespace

MORV_TOOL_COMMAND(schedule, "schedule", "-   the review scheduler on lines CARD RATING DAYS", Schedule);

}  // namespace morv::tool
