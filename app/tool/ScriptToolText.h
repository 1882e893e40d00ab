// Shared by the script engine's subcommands: the {N} writing of bytes above
// 127, reading {N} back in words given on the command line, and the batch
// form "-" (one input a line from standard input, one output line each).
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morv::tool {

// Appends the text to `out` with each byte above 127 written as {N}.
inline void AppendEscaped(std::string& out, std::string_view text) {
  size_t plain = 0;  // the bytes from here on up to i need no escape
  for (size_t i = 0; i < text.size();) {
    // Plain bytes are passed over eight at a time where they stand so.
    if (i + 8 <= text.size()) {
      uint64_t eight;
      std::memcpy(&eight, text.data() + i, 8);
      if ((eight & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    const auto b = static_cast<unsigned char>(text[i++]);
    if (b <= 127) continue;
    out.append(text.substr(plain, i - 1 - plain));
    const char escaped[5] = {'{', static_cast<char>('0' + b / 100), static_cast<char>('0' + b / 10 % 10),
                             static_cast<char>('0' + b % 10), '}'};
    out.append(escaped, sizeof escaped);
    plain = i;
  }
  out.append(text.substr(plain));
}

inline std::string EscapeBytes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendEscaped(out, text);
  return out;
}

// "{245}shr" -> the byte 245 and "shr". A brace that does not enclose a byte
// value stays as it is.
inline std::string UnescapeBytes(std::string_view text) {
  if (text.find('{') == std::string_view::npos) return std::string(text);  // a batch's usual line
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') {
      const size_t close = text.find('}', i);
      if (close != std::string_view::npos && close > i + 1 && close - i <= 4) {
        bool digits = true;
        int value = 0;
        for (size_t k = i + 1; k < close; ++k) {
          if (text[k] < '0' || text[k] > '9')
            digits = false;
          else
            value = value * 10 + (text[k] - '0');
        }
        if (digits && value <= 255) {
          out += static_cast<char>(value);
          i = close;
          continue;
        }
      }
    }
    out += text[i];
  }
  return out;
}

// The input with {N} read back: the input itself where it has no brace (a
// batch's usual line), otherwise the bytes built in `scratch`.
inline std::string_view Unescaped(std::string_view input, std::string& scratch) {
  if (input.find('{') == std::string_view::npos) return input;
  scratch = UnescapeBytes(input);
  return scratch;
}

// The answer for one input: the lines to print (the single form) and the
// tab-separated line (the batch form), or the reason it is unusable. A batch
// hands every line the same answer, emptied, so that its texts keep their
// storage.
struct Answer {
  void Clear() {
    lines.clear();
    batchLine.clear();
    error.clear();
  }
  std::vector<std::string> lines;
  std::string batchLine;
  std::string error;
};

// Runs `one(text, answer)` on the input, or on every line of standard input
// when the input is "-". An unusable input prints its reason on standard
// error (in the batch form an empty line keeps the output in step with the
// input) and makes the exit status 2.
template <class One>
int RunSingleOrBatch(const char* command, const std::string& input, One&& one) {
  Answer a;
  if (input != "-") {
    one(input, a);
    if (!a.error.empty()) {
      std::fprintf(stderr, "%s: %s\n", command, a.error.c_str());
      return 2;
    }
    for (const std::string& line : a.lines) std::printf("%s\n", line.c_str());
    return 0;
  }
  // Standard input is taken as it comes, a block at most, and the output
  // lines and the reasons gathered and written a block at a time, so that a
  // long batch costs no stream read, write or message write a line. Where
  // standard output or error is a terminal each line is written at once, so
  // that whoever types the lines sees each answer, and each reason, in turn.
  // A line is what std::getline would give: up to the next newline, the
  // last one also without it; a carriage return before the newline is
  // dropped.
  constexpr size_t kBlock = 1 << 16;
  const bool eachLine = ::isatty(STDOUT_FILENO) || ::isatty(STDERR_FILENO);
  int status = 0;
  std::string pending, out, reasons;
  auto writeOut = [&out] {
    std::fwrite(out.data(), 1, out.size(), stdout);
    out.clear();
  };
  auto writeReasons = [&reasons] {
    if (reasons.empty()) return;
    std::fflush(stdout);  // the lines before a reason come first where both go to one file
    std::fwrite(reasons.data(), 1, reasons.size(), stderr);
    reasons.clear();
  };
  // As printf's %s writes a text: up to a zero byte.
  auto shown = [](std::string_view text) { return text.substr(0, text.find('\0')); };
  size_t number = 0;  // of the line
  auto answer = [&](std::string_view line) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    a.Clear();
    one(line, a);
    if (!a.error.empty()) {
      if (eachLine) writeOut();
      // The reason names its line, or the line's number where the line
      // would show nothing.
      const std::string_view named = shown(line);
      reasons.append(command).append(": ");
      if (named.find_first_not_of(" \t") == std::string_view::npos)
        reasons.append("line ").append(std::to_string(number)).append(" is blank");
      else
        reasons.append(named);
      reasons.append(": ").append(shown(a.error)) += '\n';
      if (eachLine) writeReasons();
      out += '\n';
      status = 2;
    } else {
      out += a.batchLine;
      out += '\n';
    }
    if (eachLine || out.size() >= kBlock) writeOut();
  };
  std::vector<char> block(kBlock);
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    std::string_view rest(block.data(), static_cast<size_t>(got));
    for (size_t nl; (nl = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(nl + 1)) {
      if (pending.empty()) {
        answer(rest.substr(0, nl));
      } else {
        pending.append(rest.substr(0, nl));
        answer(pending);
        pending.clear();
      }
    }
    pending.append(rest);
    writeOut();
    writeReasons();
  }
  if (!pending.empty()) answer(pending);
  writeOut();
  writeReasons();
  return status;
}

// Takes "--name VALUE" out of args; false when the value is missing.
inline bool TakeOption(std::vector<std::string>& args, const std::string& name, std::optional<std::string>& value) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != name) continue;
    if (i + 1 >= args.size()) return false;
    value = args[i + 1];
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    return true;
  }
  return true;
}

// Takes the flag "--name" out of args; true when it was there.
inline bool TakeFlag(std::vector<std::string>& args, const std::string& name) {
  for (size_t i = 0; i < args.size(); ++i)
    if (args[i] == name) {
      args.erase(args.begin() + static_cast<long>(i));
      return true;
    }
  return false;
}

}  // namespace morv::tool
