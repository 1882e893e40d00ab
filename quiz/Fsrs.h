// The review scheduler: FSRS-6, the free spaced-repetition scheduler, from
// its published formulas.
//
// A card's memory is two numbers: its stability (the days after which the
// chance of recalling it has fallen to 90%) and its difficulty (1 to 10). An
// answer, rated from "again" to "easy", a number of whole days after the
// card's previous review, gives the next memory and the next interval in whole
// days. There are no learning steps: a new card's first answer schedules it in
// days like any other, and an answer on the day of the previous one is a
// review with no time elapsed. The scheduler is pure arithmetic on doubles;
// its intermediate results are rounded to 8 decimals where the reference
// implementations round them, so that results agree with theirs to the last
// printed digit (tests/unit14/fsrs_test.cpp).
#pragma once

#include <array>
#include <optional>

namespace morv {

enum class Rating { Again = 1, Hard = 2, Good = 3, Easy = 4 };

struct FsrsParameters {
  // The published default weights of FSRS-6, w0 to w20.
  std::array<double, 21> w{0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
                           1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
  double desiredRetention = 0.9;
  int maximumInterval = 36500;
};

// Stability 0 and difficulty 0: a card never answered.
struct Memory {
  double stability = 0, difficulty = 0;
  bool New() const { return stability == 0 && difficulty == 0; }
};

struct Scheduled {
  Memory memory;
  int interval = 0;  // days to the next review, 1 to the maximum interval
};

// The scheduler of one set of parameters, with the constants they imply
// worked out once (a replay of a long review log schedules every answer).
class Scheduler {
 public:
  explicit Scheduler(const FsrsParameters& p = {});

  // The memory after an answer `elapsedDays` (0 or more; ignored for a new
  // card) after the card's previous review, and the next interval. With
  // `fuzz`, a fraction from 0 up to 1 chosen by the caller, an interval of 3
  // days or more is spread over the few days around it, so that cards learnt
  // together do not stay due together; without it the interval is exact.
  Scheduled Next(const Memory& before, int elapsedDays, Rating rating, std::optional<double> fuzz = std::nullopt) const;

  // The chance of recalling a card of this stability after `elapsedDays`.
  double Retrievability(double elapsedDays, double stability) const;

 private:
  Memory After(const Memory& m, int g, double r, double recallBase) const;
  int Interval(double stability) const;
  int Fuzzed(int interval, int elapsedDays, double fraction) const;

  FsrsParameters p_;
  double decay_, factor_, modifier_, easyDifficulty_, expW8_;
};

// The same with the default parameters.
Scheduled Schedule(const Memory& before, int elapsedDays, Rating rating, std::optional<double> fuzz = std::nullopt);

}  // namespace morv
