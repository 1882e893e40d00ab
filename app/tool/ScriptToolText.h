// Shared by the script engine's subcommands: the {N} writing of bytes above
// 127, reading {N} back in words given on the command line, and the batch
// form "-" (one input a line from standard input, one output line each).
#pragma once

#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace morv::tool {

inline std::string EscapeBytes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b > 127) {
      out += '{';
      out += std::to_string(b);
      out += '}';
    } else {
      out += c;
    }
  }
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

// The answer for one input: the lines to print (the single form) and the
// tab-separated line (the batch form), or the reason it is unusable.
struct Answer {
  std::vector<std::string> lines;
  std::string batchLine;
  std::string error;
};

// Runs `one` on the input, or on every line of standard input when the input
// is "-". An unusable input prints its reason on standard error (in the batch
// form an empty line keeps the output in step with the input) and makes the
// exit status 2.
inline int RunSingleOrBatch(const char* command, const std::string& input,
                            const std::function<Answer(const std::string&)>& one) {
  if (input != "-") {
    Answer a = one(input);
    if (!a.error.empty()) {
      std::fprintf(stderr, "%s: %s\n", command, a.error.c_str());
      return 2;
    }
    for (const std::string& line : a.lines) std::printf("%s\n", line.c_str());
    return 0;
  }
  // Standard input is read through its own buffer and no longer tied to the
  // output, so that a long batch is not flushed to its reader line by line.
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  int status = 0;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Answer a = one(line);
    if (!a.error.empty()) {
      std::fprintf(stderr, "%s: %s: %s\n", command, line.c_str(), a.error.c_str());
      std::fputc('\n', stdout);
      status = 2;
      continue;
    }
    a.batchLine += '\n';
    std::fwrite(a.batchLine.data(), 1, a.batchLine.size(), stdout);
  }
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
