#include "driver/message_split.h"

#include <algorithm>

#include "console/text.h"
#include "platform/line_breaks.h"

namespace driver {

namespace {

using platform::kCr;
using platform::kCtrlZ;
using platform::kLf;

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

platform::LineEnd AsLineEnd(EndOfLine end) {
  if (end == EndOfLine::Cr) return platform::LineEnd::Cr;
  if (end == EndOfLine::CrLf) return platform::LineEnd::CrLf;
  return platform::LineEnd::Lf;
}

std::string_view OwnBytes(EndOfLine end) {
  return end == EndOfLine::None ? std::string_view() : platform::LineEndBytes(AsLineEnd(end));
}

// A byte-copied body line keeps its own line end; every other line, and a
// last line that has none, gets the message's.
void PutLineEnd(const MessageSplit& split, Destination d, EndOfLine end, const SplitSink& sink) {
  bool own = split.mode == CopyMode::Byte && d == Destination::Body && end != EndOfLine::None;
  if (own) {
    sink.bytes(d, OwnBytes(end));
  } else {
    sink.lineEnd(d);
  }
}

void PutHeldLine(const MessageSplit& split, Destination d, const HeldLine& line,
                 const SplitSink& sink) {
  if (!line.text.empty()) sink.bytes(d, line.text);
  PutLineEnd(split, d, line.end, sink);
}

enum class RunEnd { ByOtherLine, ByOrigin, ByEndOfMessage };

// The held lines go out in their order. Before an origin line only the last
// tearline-class line is the tearline; at the end of the message all of
// them are; before any other line none is.
void ReleaseRun(MessageSplit& split, RunEnd how, const SplitSink& sink) {
  size_t tearline = split.run.size();
  if (how == RunEnd::ByOrigin) {
    auto last = std::find_if(split.run.rbegin(), split.run.rend(),
                             [](const HeldLine& line) { return line.tearline; });
    tearline = split.run.rend() - last - 1;
  }
  for (size_t i = 0; i < split.run.size(); ++i) {
    const HeldLine& line = split.run[i];
    bool tail = line.tearline && (how == RunEnd::ByEndOfMessage || i == tearline);
    PutHeldLine(split, tail ? Destination::Tail : Destination::Body, line, sink);
  }
  split.run.clear();
}

// The class of the line is fixed by its first characters (an empty head
// here means an empty line); what was held back for it goes out now.
void Decide(MessageSplit& split, const SplitSink& sink) {
  std::string& head = split.head;
  if (IsExistingTagline(head)) split.taglineExists = true;
  split.decided = true;
  bool tearline = IsTearline(head, split.mode);
  if (IsOriginLine(head)) {
    if (!split.run.empty()) ReleaseRun(split, RunEnd::ByOrigin, sink);
    split.destination = Destination::Tail;
  } else if (tearline || (head.empty() && !split.run.empty())) {
    split.run.push_back(HeldLine{std::move(head), EndOfLine::None, tearline});
    split.held = true;
    head.clear();
    return;
  } else {
    if (!split.run.empty()) ReleaseRun(split, RunEnd::ByOtherLine, sink);
    split.destination = Destination::Body;
  }
  if (!head.empty()) sink.bytes(split.destination, head);
  head.clear();
}

void EndLine(MessageSplit& split, EndOfLine end, const SplitSink& sink) {
  if (!split.decided) Decide(split, sink);
  if (split.held) {
    split.run.back().end = end;
  } else {
    PutLineEnd(split, split.destination, end, sink);
  }
  split.inLine = false;
  split.decided = false;
  split.held = false;
}

void LineEnded(MessageSplit& split, EndOfLine end, const SplitSink& sink) {
  if (!split.sawLineEnd) split.lineEnd = AsLineEnd(end);
  split.sawLineEnd = true;
  EndLine(split, end, sink);
}

void TakeText(MessageSplit& split, std::string_view text, const SplitSink& sink) {
  split.inLine = true;
  if (!split.decided) {
    size_t take = std::min(text.size(), kClassifyChars - split.head.size());
    split.head.append(text.substr(0, take));
    text.remove_prefix(take);
    if (split.head.size() < kClassifyChars) return;
    Decide(split, sink);
  }
  if (text.empty()) return;
  if (split.held) {
    split.run.back().text.append(text);
  } else {
    sink.bytes(split.destination, text);
  }
}

// A CR is a line end of its own unless an LF follows at once.
void SettleCr(MessageSplit& split, const SplitSink& sink) {
  if (!split.afterCr) return;
  split.afterCr = false;
  LineEnded(split, EndOfLine::Cr, sink);
}

// Something follows the Ctrl-Z run, so it was text.
void ReleaseCtrlZ(MessageSplit& split, const SplitSink& sink) {
  static const std::string kBlock(4096, kCtrlZ);
  while (split.heldCtrlZ > 0) {
    size_t n = std::min<uint64_t>(split.heldCtrlZ, kBlock.size());
    TakeText(split, std::string_view(kBlock.data(), n), sink);
    split.heldCtrlZ -= n;
  }
}

void TakeSpecial(MessageSplit& split, char c, const SplitSink& sink) {
  if (c == kCtrlZ) {
    SettleCr(split, sink);
    ++split.heldCtrlZ;
  } else if (c == kCr) {
    SettleCr(split, sink);
    ReleaseCtrlZ(split, sink);
    split.afterCr = true;
  } else if (split.afterCr) {
    split.afterCr = false;
    LineEnded(split, EndOfLine::CrLf, sink);
  } else {
    ReleaseCtrlZ(split, sink);
    LineEnded(split, EndOfLine::Lf, sink);
  }
}

}  // namespace

bool IsExistingTagline(std::string_view text) { return StartsWith(text, "..."); }

bool IsTearline(std::string_view text, CopyMode mode) {
  return StartsWith(text, mode == CopyMode::Byte ? "--- " : "---");
}

bool IsOriginLine(std::string_view text) {
  std::string start = console::UpCaseText(std::string(text.substr(0, kClassifyChars)));
  return start.find("* ORIGIN") != std::string::npos;
}

void FeedSplit(MessageSplit& split, std::string_view bytes, const SplitSink& sink) {
  if (split.finished) return;
  size_t at = 0;
  while (at < bytes.size()) {
    if (platform::IsLineBreak(bytes[at])) {
      TakeSpecial(split, bytes[at], sink);
      ++at;
      continue;
    }
    size_t end = at;
    while (end < bytes.size() && !platform::IsLineBreak(bytes[end])) ++end;
    SettleCr(split, sink);
    ReleaseCtrlZ(split, sink);
    TakeText(split, bytes.substr(at, end - at), sink);
    at = end;
  }
}

void FinishSplit(MessageSplit& split, const SplitSink& sink) {
  if (split.finished) return;
  split.finished = true;
  SettleCr(split, sink);
  split.heldCtrlZ = 0;  // the run of Ctrl-Z at the very end ends the text
  if (split.inLine) EndLine(split, EndOfLine::None, sink);
  if (!split.run.empty()) ReleaseRun(split, RunEnd::ByEndOfMessage, sink);
}

}  // namespace driver
