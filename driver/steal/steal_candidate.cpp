// The four signature styles, tried in this order:
//   "..."  "... text", also after "OFFLINE 1.23 " or a reader's "*" mark
//   254    a square marker, the text after a second marker or a colon
//   "*"    " * Reader 1.0 * text", but never the origin line
//   "X"    " X Reader 1.0 X text"
// Characters are compared exactly; no rule folds case.
#include "driver/steal/steal_candidate.h"

#include <optional>

#include "console/text.h"

namespace driver {

namespace {

using Text = std::string_view;
using Found = std::optional<Text>;  // empty: the rule does not apply

constexpr char kSquare = static_cast<char>(254);
constexpr size_t kQuoteWindow = 10;
constexpr size_t kDotsWindow = 5;
constexpr size_t kMarkWindow = 3;
constexpr size_t kLastDotsStart = 1;   // the dots must start in column 1 or 2
constexpr size_t kStarWindow = 7;      // a reader's "*" among the first 7
constexpr size_t kOfflineSkip = 13;    // "OFFLINE 1.23 "
constexpr Text kDots = "...";
constexpr Text kOffline = "OFFLINE";
constexpr Text kOrigin = "Origin";

bool InFirst(Text line, size_t count, Text part) { return line.substr(0, count).find(part) != Text::npos; }

// text from offset on; empty past its end.
Text From(Text text, size_t offset) { return offset >= text.size() ? Text{} : text.substr(offset); }

bool BlankAt(Text text, size_t offset) { return offset < text.size() && text[offset] == ' '; }

// What follows the first c; the whole text when it holds none.
Text AfterFirst(Text text, char c) {
  size_t at = text.find(c);
  return at == Text::npos ? text : From(text, at + 1);
}

Found DotsStyle(Text line) {
  if (!InFirst(line, kDotsWindow, kDots)) return std::nullopt;
  size_t dots = line.find(kDots);
  Text candidate = From(line, dots + (BlankAt(line, dots + 3) ? 4 : 3));
  if (BlankAt(candidate, 0) || dots > kLastDotsStart) return Text{};
  if (candidate.substr(0, kOffline.size()) == kOffline) candidate = From(candidate, kOfflineSkip);
  size_t star = candidate.find('*');
  if (star != Text::npos && star < kStarWindow) candidate = From(candidate, star + 2);
  return candidate;
}

Found SquareStyle(Text line) {
  if (!InFirst(line, kMarkWindow, Text(&kSquare, 1))) return std::nullopt;
  Text rest = AfterFirst(line, kSquare);
  size_t second = rest.find(kSquare);
  if (second != Text::npos) return From(rest, second + 2);
  size_t colon = rest.find(':');
  size_t start = colon == Text::npos ? 0 : colon + 1;
  return From(rest, BlankAt(rest, start) ? start + 1 : start);
}

// Exactly one of the two: the origin line has both, and yields nothing.
Found StarStyle(Text line) {
  bool origin = line.find(kOrigin) != Text::npos;
  bool star = InFirst(line, kMarkWindow, "*");
  if (origin == star) return std::nullopt;
  Text rest = AfterFirst(line, '*');
  size_t second = rest.find('*');
  if (second == Text::npos || second == 0) return Text{};
  return From(rest, second + 2);
}

Found CrossStyle(Text line) {
  if (!InFirst(line, kMarkWindow, "X")) return std::nullopt;
  Text rest = AfterFirst(line, 'X');
  size_t second = rest.find('X');
  if (second == Text::npos) return Text{};
  return From(rest, second + 2);
}

Text FirstRuleThatApplies(Text line) {
  for (Found (*rule)(Text) : {DotsStyle, SquareStyle, StarStyle, CrossStyle}) {
    if (Found found = rule(line)) return *found;
  }
  return {};
}

}  // namespace

std::string ExtractCandidate(std::string_view line) {
  line = line.substr(0, kStealLineLength);
  if (InFirst(line, kQuoteWindow, ">")) return {};
  std::string candidate(FirstRuleThatApplies(line));
  return console::RightTrim(candidate);
}

}  // namespace driver
