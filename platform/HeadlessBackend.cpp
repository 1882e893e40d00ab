#include "platform/HeadlessBackend.h"
#include "platform/KeyCodes.h"
#include "platform/Strings.h"

#include <algorithm>
#include <charconv>

namespace morv {

namespace {
constexpr int kForcedIdle = 256;

bool SameName(std::string_view a, std::string_view b) { return SameIgnoringCase(a, b); }
}  // namespace

std::optional<std::string> HeadlessBackend::NextKey(const Console& console) {
  const bool idle = (emptyPolls_ > 0 && console.generation == lastGeneration_) || emptyPolls_ >= kForcedIdle;
  if (!idle) {
    ++emptyPolls_;
    lastGeneration_ = console.generation;
    return std::nullopt;
  }
  // Actions at the front run here, in order, against the screen as it stands.
  while (!steps_.empty() && steps_.front().action) {
    Action action = std::move(steps_.front().action);
    steps_.pop_front();
    action(console);
  }
  if (steps_.empty()) throw InputExhausted{};
  std::string key = std::move(steps_.front().key);
  steps_.pop_front();
  emptyPolls_ = 0;
  return key;
}

void HeadlessBackend::PushKeys(std::string_view text) {
  for (char ch : text) PushKey(std::string(1, ch));
}

void HeadlessBackend::InjectFault(int code, FileOp op, std::string name) {
  faults_.push_back(Fault{code, op, std::move(name)});
}

int HeadlessBackend::InjectedFault(FileOp op, const std::string& name) {
  if (faults_.empty()) return 0;
  auto it = std::find_if(faults_.begin(), faults_.end(),
                         [&](const Fault& f) { return f.op == op && SameName(f.name, name); });
  if (it == faults_.end()) return 0;
  const int code = it->code;
  faults_.erase(it);
  return code;
}

bool HeadlessBackend::ActionsLeft() const {
  return std::any_of(steps_.begin(), steps_.end(), [](const Step& s) { return static_cast<bool>(s.action); });
}

std::optional<std::string> KeyCodeFromName(std::string_view name) {
  if (name.size() == 1) return std::string(name);
  struct Named {
    const char* name;
    std::string code;
  };
  static const Named kNames[] = {
      {"Enter", "\r"},
      {"Esc", "\x1b"},
      {"Backspace", "\b"},
      {"Tab", "\t"},
      {"Space", " "},
      {"Up", ExtendedKey(scan::kUp)},
      {"Down", ExtendedKey(scan::kDown)},
      {"Left", ExtendedKey(scan::kLeft)},
      {"Right", ExtendedKey(scan::kRight)},
      {"PgUp", ExtendedKey(scan::kPgUp)},
      {"PgDn", ExtendedKey(scan::kPgDn)},
      {"Home", ExtendedKey(scan::kHome)},
      {"End", ExtendedKey(scan::kEnd)},
      {"Insert", ExtendedKey(scan::kInsert)},
      {"Delete", ExtendedKey(scan::kDelete)},
      {"Alt+W", AltLetterKey('w')},
      {"Alt+E", AltLetterKey('e')},
      {"Alt+S", AltLetterKey('s')},
      {"Alt+K", AltLetterKey('k')},
      {"Alt+X", AltLetterKey('x')},
  };
  for (const Named& n : kNames)
    if (SameName(n.name, name)) return n.code;
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
    int n = 0;
    auto [end, err] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    if (err == std::errc() && end == name.data() + name.size() && n >= 1 && n <= 10) return FunctionKey(n);
  }
  if (name.size() > 5 && SameName(name.substr(0, 5), "Char:")) {
    int n = 0;
    auto [end, err] = std::from_chars(name.data() + 5, name.data() + name.size(), n);
    if (err == std::errc() && end == name.data() + name.size() && n >= 0 && n <= 255)
      return std::string(1, static_cast<char>(n));
  }
  return std::nullopt;
}

std::optional<FileOp> FileOpFromName(std::string_view name) {
  static const std::pair<const char*, FileOp> kOps[] = {
      {"open", FileOp::Open},     {"read", FileOp::Read},     {"write", FileOp::Write},     {"length", FileOp::Length},
      {"delete", FileOp::Delete}, {"rename", FileOp::Rename}, {"inspect", FileOp::Inspect}, {"sync", FileOp::Sync},
  };
  for (auto& [n, op] : kOps)
    if (SameName(n, name)) return op;
  return std::nullopt;
}

}  // namespace morv
