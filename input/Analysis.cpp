// The syllable grammar: each syllable's units are sorted into prefix, root,
// suffix and post-suffix by the unit count, where the first vowel stands and
// the letters involved; the shape then names the table lookups whose results
// make up the transcription, and the root is written out with its vowel for
// the normalized code that is stored and drawn.
//
// A lookup that fails ends the run at once. So does a lookup that reads past
// the end of its table: that goes through the error recovery
// (kTableExhausted), which unwinds to the failure step below while
// AnalysisContext is not 0. The run's verdict, code, reading and message are
// its result; nothing of them is left in the program's state.
//
// Four readings go beyond the plain rules because the plain rules refuse or
// damage real words:
// - a long vowel inside a word (ka: before a separator) keeps its unit as
//   typed; writing the vowel in again would give the unreadable stack k::;
// - a three-unit syllable whose first letter could be a prefix but which is
//   root, suffix and post-suffix (g+ng+s, snow) is read that way when the
//   prefix reading finds no prefix rule;
// - a few classical prefix combinations missing from the prefix table are
//   known from a table of their own (script/AmdoTables.h);
// - a long a-chen keeps its letter when a suffix follows it (A:+r), and
//   the vowel it was typed with when a vowel unit follows it (E:+i).
#include "input/Analysis.h"

#include <array>

#include "input/InputState.h"
#include "platform/Platform.h"
#include "platform/Recovery.h"
#include "platform/Strings.h"
#include "script/Amdo.h"
#include "ui/ProgramState.h"
#include "ui/Widgets.h"

namespace morv {

namespace {

// Whether the unit, lowered, is `lower`.
bool LowerIs(std::string_view unit, std::string_view lower) {
  if (unit.size() != lower.size()) return false;
  for (size_t i = 0; i < unit.size(); ++i)
    if (Lower(unit[i]) != lower[i]) return false;
  return true;
}

// A unit that is exactly one of the lower-case vowels e, i, o, u.
bool SingleVowel(std::string_view unit) { return unit == "e" || unit == "i" || unit == "o" || unit == "u"; }

// Both take the unit as typed and compare it lowered.
bool IsPostSuffix(std::string_view unit) {
  return LowerIs(unit, "s") || LowerIs(unit, "sa") || LowerIs(unit, "d") || LowerIs(unit, "da");
}

bool IsPrefixLetter(std::string_view unit) {
  for (std::string_view p : {"ga", "g", "da", "d", "ba", "b", "ma", "m", "a"})
    if (LowerIs(unit, p)) return true;
  return false;
}

bool IsAspirateOrDigraph(std::string_view unit) {
  for (std::string_view p : {"kh", "ng", "ch", "ny", "th", "ph", "ts", "tsh", "dz", "zh", "sh"})
    if (unit == p) return true;
  return false;
}

// A vowel held as one letter, or 0 for none, and seen as a text of that
// letter or as the empty text.
struct Vowel {
  char letter = 0;
  bool empty() const { return letter == 0; }
  operator std::string_view() const { return letter == 0 ? std::string_view() : std::string_view(&letter, 1); }
};

struct Syllable {
  void Clear() {
    u.fill({});
    n = vowels = r = root = suffix = post = kind = 0;
    V1 = V2 = PV = {};
    prefix = mayDropPrefix = false;
    longVowel.fill(0);
  }
  // u[1] to u[4]: each a part of the word, or the text below where the unit
  // as read differs from the unit as typed.
  std::array<std::string_view, 5> u;
  int n = 0;
  int vowels = 0;
  Vowel V1, V2, PV;
  int r = 0;
  bool prefix = false;
  int root = 0, suffix = 0, post = 0;
  int kind = 0;
  bool mayDropPrefix = false;  // the prefix reading may fall back to root, suffix, post-suffix
  // The vowel of a long a-chen unit (E: is kept as A: while reading), by unit.
  std::array<char, 5> longVowel{};
  // Room for the stripped forms of units 1 to 3 that are not a part of the
  // unit as typed, and for the last unit of the word when its vowel before
  // a ":" is dropped.
  std::array<std::string, 4> scratch;
  std::string lastUnit;
};

bool ContextPrints(int16_t context) {
  return context == static_cast<int16_t>(AnalysisContext::WordForm) ||
         context == static_cast<int16_t>(AnalysisContext::Composer);
}

// The structure messages stand at row 3 in the contexts where the learner
// typed the word; where a stored word is only being read out (quiz, browser)
// the run fails without printing over the screen.
void StructureFailure(const char* text, AnalysisResult& result) {
  result.message = text;  // the tool's import reports it for any context
  if (!ContextPrints(TheGlobals().AnalysisContext)) return;
  result.messageShown = true;
  if (Program().Part<InputState>().screenUnseen) return;
  Beep();
  MoveCursor(3, 2);
  PrintAlert(text);
}

// The unit as the tables name it (the vowel letter taken off, or the vowel
// before a ":" dropped unless keep is set and the unit begins with a vowel),
// seen in place where it is a part of the unit and otherwise built in
// `scratch`. A long a-chen (A:) keeps its letter: stripped without the keep
// flag it would become the bare ":", which no table has, and A:+r would be
// refused although A: alone passes.
std::string_view Stripped(std::string_view unit, int16_t keep, std::string& scratch) {
  if (unit.size() <= 1) return unit;
  const char last = Lower(unit.back());
  if (IsVowelLetter(last)) return unit.size() == 2 && unit[0] == ':' ? unit : unit.substr(0, unit.size() - 1);
  if (last != ':') return unit;
  if (!IsVowelLetter(unit[unit.size() - 2]) || (IsVowelLetter(unit[0]) && keep != 0)) return unit;
  if (unit.size() == 2) return unit;  // the bare ":"
  scratch.assign(unit.substr(0, unit.size() - 2));
  scratch += ':';
  return scratch;
}

std::optional<std::string_view> PrefixOnset(std::string_view prefix, std::string_view root) {
  if (auto onset = LookUpPrefixRule(prefix, root)) return onset;
  return LookUpAddedPrefixRule(prefix, root);
}

// Appends the transcription of a syllable whose roles are set to `out`;
// false, with `out` as it was, when a lookup fails.
bool Transcribe(Syllable& s, std::string& out) {
  if (s.n == 1 || s.kind == 1) {
    const std::string_view K = Stripped(s.u[1], 1, s.scratch[1]);
    std::optional<StackLookup> found;
    std::string_view onset;
    if (!(K.size() == 1 && IsVowelLetter(K[0]))) {
      found = LookUpStack(K);
      if (!found) return false;
      onset = found->onset;
    }
    if (s.kind == 1) {
      auto dv = LookUpDoubleVowel(s.V1, s.V2);
      if (!dv) return false;
      out += onset;
      out += *dv;
      return true;
    }
    if (!onset.empty() && onset.back() == ':') {
      const char first = onset[0];
      if (first == 'A' || first == 'E' || first == 'I' || first == 'O' || first == 'U') {
        out.append(2, Lower(first));
        return true;
      }
      out += onset.substr(0, onset.size() - 1);
      out += s.PV.letter;
      out += s.PV.letter;
      return true;
    }
    out += onset;
    out += s.PV.letter;
    return true;
  }

  const std::string_view R1 = Stripped(s.u[1], 0, s.scratch[1]);
  const std::string_view R2 = Stripped(s.u[2], 0, s.scratch[2]);
  if ((s.n == 2 && !s.prefix) || (s.n == 3 && s.post != 0)) {
    auto onset = LookUpStack(R1);
    if (!onset) return false;
    auto rhyme = LookUpFinalRule(R2, s.V1);
    if (!rhyme) return false;
    out += onset->onset;
    out += *rhyme;
    return true;
  }

  if (s.n == 2 || (s.n == 3 && LowerIs(s.u[3], "a") && s.root == 2)) {
    auto onset = PrefixOnset(R1, R2);
    if (!onset) return false;
    out += *onset;
    out += s.PV.letter;
    return true;
  }

  auto onset = PrefixOnset(R1, R2);
  if (!onset) {
    if (!s.mayDropPrefix) return false;
    s.prefix = false;
    s.root = 1;
    s.suffix = 2;
    s.post = 3;
    s.mayDropPrefix = false;
    return Transcribe(s, out);
  }
  auto rhyme = LookUpFinalRule(Stripped(s.u[3], 0, s.scratch[3]), s.V1);
  if (!rhyme) return false;
  out += *onset;
  if (s.kind == 2) {
    auto dv = LookUpDoubleVowel(s.V1, s.V2);
    if (!dv) {
      out.resize(out.size() - onset->size());
      return false;
    }
    out += *dv;
    return true;
  }
  out += *rhyme;
  return true;
}

// Sorts the units into their roles; false (with the message shown) when the
// post-suffix is not allowed.
bool AssignRoles(Syllable& s) {
  auto roles = [&](bool prefix, int root, int suffix, int post, int kind) {
    s.prefix = prefix;
    s.root = root;
    s.suffix = suffix;
    s.post = post;
    s.kind = kind;
  };
  const std::string_view u2 = s.u[2];
  if (s.n == 1) {
    roles(false, 1, 0, 0, 0);
  } else if (s.n == 2) {
    if (s.r != 2 && SingleVowel(u2))
      roles(false, 1, 2, 0, 1);
    else if (s.r == 1)
      roles(false, 1, 2, 0, 0);
    else if (s.r == 2)
      roles(true, 2, 0, 0, 0);
    else if (u2.size() > 1 && IsAspirateOrDigraph(u2))
      roles(false, 1, 2, 0, 0);
    else if (u2.size() > 1)
      roles(true, 2, 0, 0, 0);
    else
      roles(false, 1, 2, 0, 0);
  } else if (s.n == 3) {
    const std::string_view u1 = s.u[1];
    const std::string_view u3 = s.u[3];
    if (SingleVowel(s.u[3])) {
      roles(true, 2, 3, 0, 2);
    } else if (s.r == 1) {
      if (!IsPostSuffix(u3)) return false;
      roles(false, 1, 2, 3, 0);
    } else if (s.r == 2) {
      roles(true, 2, 3, 0, 0);
    } else if (LowerIs(u3, "a")) {
      roles(true, 2, 3, 0, 0);
    } else if (IsPostSuffix(u3) && IsPrefixLetter(u1)) {
      roles(true, 2, 3, 0, 0);
      s.mayDropPrefix = true;
    } else if (IsPostSuffix(u3)) {
      roles(false, 1, 2, 3, 0);
    } else {
      roles(true, 2, 3, 0, 0);
    }
  } else {
    if (!IsPostSuffix(s.u[4])) return false;
    roles(true, 2, 3, 4, SingleVowel(s.u[3]) ? 2 : 0);
  }
  if (s.kind != 0 && s.V2.empty()) {
    s.V2 = s.V1;
    s.V1.letter = 'a';
  }
  return true;
}

// Writes the root unit out with its vowel; the root is the tail of `code`
// from `start` on, so that it is changed where it is stored.
void NormalizeRoot(std::string& code, size_t start, Vowel V1, char carrierVowel) {
  const size_t size = code.size() - start;
  if (size == 0) return;
  const char v = V1.empty() ? 'a' : V1.letter;
  const bool longVowel = code.back() == ':';
  const char first = code[start];
  if (first == 'a' || first == 'A') {
    if (longVowel) {
      // A carrier that kept its vowel before the ":" (aa: inside a word)
      // loses it, as it would at the end of the word: aA: is no stack.
      if (size >= 3 && IsVowelLetter(code[code.size() - 2])) code.erase(code.size() - 2, 1);
      if (code.size() - start >= 2) {
        // A vowel unit after a long a-chen (E:+i) takes V1 over; the carrier
        // keeps the vowel it was typed with, or E:+i would be stored as A:+i.
        code[code.size() - 2] = Upper(carrierVowel != 0 ? carrierVowel : v);
        code.back() = ':';
      }
    } else if (!(size == 1 && first == 'A')) {
      code.back() = v;
    }
    return;
  }
  if (longVowel) {
    // ka: kept inside a word already carries its vowel.
    if (!(size >= 2 && IsVowelLetter(code[code.size() - 2]))) code.insert(code.size() - 1, 1, v);
  } else if (v == 'a' && Lower(code.back()) != 'a') {
    // A root that already ends in its inherent vowel (ka+g from a word file)
    // would otherwise become the long kaa.
    code += 'a';
  }
}

void AppendNormalizedSyllable(const Syllable& s, std::string& code) {
  for (int i = 1; i <= s.n; ++i) {
    if (i > 1) code += '+';
    const size_t start = code.size();
    code += s.u[i];
    if (i == s.root) NormalizeRoot(code, start, s.V1, s.longVowel[i]);
  }
}

struct ContextGuard {
  explicit ContextGuard(AnalysisContext context) { TheGlobals().AnalysisContext = static_cast<int16_t>(context); }
  ~ContextGuard() { TheGlobals().AnalysisContext = 0; }
};

bool Run(std::string_view word, AnalysisResult& result) {
  std::string normalized;
  size_t p = 0;
  Syllable s;
  while (p < word.size()) {
    s.Clear();
    bool syllableEnds = false;
    while (!syllableEnds && p < word.size()) {
      // The unit runs to the next "+" or "'", or to the end of the word.
      size_t end = p;
      while (end < word.size() && word[end] != '+' && word[end] != '\'') ++end;
      const bool separator = end < word.size();
      const char x = separator ? word[end] : '\0';
      std::string_view unit = word.substr(p, (separator ? end : word.size()) - p);
      p = separator ? end + 1 : word.size();
      const bool atEnd = p == word.size();

      if (++s.n == 5) {
        StructureFailure("Max 4 characters allowed in a syllable!", result);
        return false;
      }
      const char last = unit.empty() ? '\0' : Lower(unit.back());
      if (last == 'e' || last == 'i' || last == 'o' || last == 'u') {
        if (s.vowels == 2) {
          StructureFailure("Too many vocals!", result);
          return false;
        }
        ++s.vowels;
        if (s.vowels == 1) {
          s.V1.letter = last;
          s.PV.letter = AmdoVowel(last);
          if (!(atEnd && unit.size() == 1)) s.r = s.n;
        } else {
          s.V2.letter = last;
        }
      } else if (last == ':' && unit.size() >= 2) {
        // A ":" typed straight after the consonant (k:) lengthens the inherent
        // vowel; taking the consonant for the vowel would store kk:, which no
        // stack matches and which could never be drawn again.
        const char before = Lower(unit[unit.size() - 2]);
        s.V1.letter = IsVowelLetter(before) ? before : 'a';
        s.PV.letter = AmdoVowel(s.V1.letter);
        const char first = unit[0];
        if (first == 'A' || first == 'E' || first == 'I' || first == 'O' || first == 'U') {
          unit = "A:";
          s.longVowel[s.n] = s.V1.letter;
        } else if (atEnd && !separator && IsVowelLetter(unit[unit.size() - 2])) {
          s.lastUnit.assign(unit.substr(0, unit.size() - 2));
          s.lastUnit += ':';
          unit = s.lastUnit;
        }
      }
      s.u[s.n] = unit;
      if (x == '\'' || atEnd) syllableEnds = true;
    }
    if (s.V1.empty()) s.V1.letter = s.PV.letter = 'a';
    if (!AssignRoles(s)) {
      StructureFailure("Only 'sa' and 'da' allowed as post-suffixes!", result);
      return false;
    }
    std::string& transcription = result.transcription;
    const size_t before = transcription.size();
    if (before != 0) transcription += ' ';
    if (!Transcribe(s, transcription)) {
      transcription.resize(before);
      return false;
    }
    if (!normalized.empty()) normalized += '\'';
    AppendNormalizedSyllable(s, normalized);
  }
  result.normalizedCode = std::move(normalized);
  return true;
}

}  // namespace

AnalysisResult AnalyseWord(std::string_view word, AnalysisContext context) {
  AnalysisResult result;
  ContextGuard guard(context);
  try {
    result.passed = Run(word, result);
  } catch (const Unwind& jump) {
    if (jump.target != Unwind::Target::AnalysisFailure) throw;
  }
  if (!result.passed) result.normalizedCode.clear();
  return result;
}

}  // namespace morv
