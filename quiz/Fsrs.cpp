// FSRS-6 from its formulas (quiz/Fsrs.h). The four ratings are scheduled
// together, as the reference scheduler does, because an interval is kept in
// order with the others: "again" never later than "hard", and "hard",
// "good" and "easy" each at least a day later than the rating below.
#include "quiz/Fsrs.h"

#include <algorithm>
#include <cmath>

namespace morv {

namespace {

constexpr double kMinStability = 0.001;
constexpr double kMaxStability = 36500;

// The reference rounds to 8 decimals, half upwards.
double Round8(double x) { return std::floor(x * 1e8 + 0.5) / 1e8; }
double Clamp(double x, double lo, double hi) { return std::min(std::max(x, lo), hi); }
// JavaScript's Math.round: half upwards.
double RoundHalfUp(double x) { return std::floor(x + 0.5); }

}  // namespace

Scheduler::Scheduler(const FsrsParameters& p)
    : p_(p),
      decay_(-p.w[20]),
      factor_(Round8(std::exp(std::log(0.9) / decay_) - 1)),
      modifier_(Round8((std::pow(p.desiredRetention, 1 / decay_) - 1) / factor_)),
      easyDifficulty_(Round8(p.w[4] - std::exp(3 * p.w[5]) + 1)),
      expW8_(std::exp(p.w[8])) {}

double Scheduler::Retrievability(double elapsedDays, double stability) const {
  return Round8(std::pow(1 + factor_ * elapsedDays / stability, decay_));
}

// `recallBase` is the part of a recall's growth that all three ratings share.
Memory Scheduler::After(const Memory& m, int g, double r, double recallBase) const {
  const auto& w = p_.w;
  if (m.New()) {
    const double initial = Round8(w[4] - std::exp((g - 1) * w[5]) + 1);
    return {std::max(w[static_cast<size_t>(g - 1)], 0.1), Clamp(initial, 1, 10)};
  }
  const double s = m.stability, d = m.difficulty;
  double next;
  if (g == 1) {
    const double forget =
        Round8(Clamp(w[11] * std::pow(d, -w[12]) * (std::pow(s + 1, w[13]) - 1) * std::exp((1 - r) * w[14]),
                     kMinStability, kMaxStability));
    next = Clamp(Round8(s), kMinStability, forget);
  } else {
    const double hard = g == 2 ? w[15] : 1, easy = g == 4 ? w[16] : 1;
    next = Round8(Clamp(s * (1 + recallBase * hard * easy), kMinStability, kMaxStability));
  }
  const double delta = -w[6] * (g - 3);
  const double damped = d + Round8(delta * (10 - d) / 9);
  const double reverted = Round8(w[7] * easyDifficulty_ + (1 - w[7]) * damped);
  return {next, Clamp(reverted, 1, 10)};
}

int Scheduler::Interval(double stability) const {
  return static_cast<int>(std::min(std::max(1.0, RoundHalfUp(stability * modifier_)), double(p_.maximumInterval)));
}

// The reference's spread of an interval: a few days either side, more for
// longer intervals, never sooner than a day after the elapsed time.
int Scheduler::Fuzzed(int interval, int elapsedDays, double fraction) const {
  if (interval < 2.5) return interval;
  struct Range {
    double start, end, factor;
  };
  constexpr Range kRanges[] = {{2.5, 7, 0.15}, {7, 20, 0.1}, {20, 1e300, 0.05}};
  double delta = 1;
  for (const Range& range : kRanges)
    delta += range.factor * std::max(std::min(double(interval), range.end) - range.start, 0.0);
  const double ivl = std::min(interval, p_.maximumInterval);
  double lo = std::max(2.0, RoundHalfUp(ivl - delta));
  const double hi = std::min(RoundHalfUp(ivl + delta), double(p_.maximumInterval));
  if (ivl > elapsedDays) lo = std::max(lo, double(elapsedDays) + 1);
  lo = std::min(lo, hi);
  return static_cast<int>(std::floor(fraction * (hi - lo + 1) + lo));
}

Scheduled Scheduler::Next(const Memory& before, int elapsedDays, Rating rating, std::optional<double> fuzz) const {
  const auto& w = p_.w;
  const int t = before.New() ? 0 : std::max(elapsedDays, 0);
  const double r = before.New() ? 1 : Retrievability(t, std::max(before.stability, kMinStability));
  // Evaluated in the reference's order, so that the products round alike.
  const double recallBase = before.New() ? 0
                                         : expW8_ * (11 - before.difficulty) * std::pow(before.stability, -w[9]) *
                                               (std::exp((1 - r) * w[10]) - 1);
  Memory next[5];
  int interval[5] = {};
  const int g = static_cast<int>(rating);
  const auto schedule = [&](int k) {
    next[k] = After(before, k, r, recallBase);
    interval[k] = Interval(next[k].stability);
    if (fuzz) interval[k] = Fuzzed(interval[k], t, *fuzz);
  };
  // Only the ratings up to the one given bear on its interval. "Again" bears
  // on the others only where its interval reaches that of "hard"; its
  // stability is at most the card's own, and the interval (fuzzed too) never
  // falls as the stability grows, so where the card's own would fall short
  // of "hard", the forgetting curve (three powers) need not be worked out:
  // any interval below that of "hard" orders them alike.
  for (int k = 2; k <= std::max(g, 2); ++k) schedule(k);
  bool again = g == 1 || before.New();
  if (!again) {
    int bound = Interval(std::max(Round8(before.stability), kMinStability));
    if (fuzz) bound = Fuzzed(bound, t, *fuzz);
    again = bound >= interval[2];
  }
  if (again)
    schedule(1);
  else
    interval[1] = interval[2] - 1;
  interval[1] = std::min(interval[1], interval[2]);
  interval[2] = std::max(interval[2], interval[1] + 1);
  interval[3] = std::max(interval[3], interval[2] + 1);
  interval[4] = std::max(interval[4], interval[3] + 1);
  // The order may push an interval past the maximum; the maximum wins.
  for (int& days : interval) days = std::min(days, p_.maximumInterval);
  return {next[g], interval[g]};
}

Scheduled Schedule(const Memory& before, int elapsedDays, Rating rating, std::optional<double> fuzz) {
  return Scheduler().Next(before, elapsedDays, rating, fuzz);
}

}  // namespace morv
