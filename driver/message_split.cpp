#include "driver/message_split.h"

#include "console/text.h"

namespace driver {

namespace {

constexpr char kCr = 13;
constexpr char kLf = 10;
constexpr char kCtrlZ = 26;

bool IsSpecial(char c) { return c == kCr || c == kLf || c == kCtrlZ; }

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// The class of the line is fixed by its first characters; what was held
// back for it goes out now.
void Decide(MessageSplit& split, const SplitSink& sink) {
  const std::string& head = split.head;
  if (IsExistingTagline(head)) split.taglineExists = true;
  bool tail = IsTearline(head, split.mode) || IsOriginLine(head);
  split.destination = tail ? Destination::Tail : Destination::Body;
  split.decided = true;
  bool keepsOwnBytes = split.mode == CopyMode::Byte && !tail;
  if (keepsOwnBytes && !split.held.empty()) sink.bytes(Destination::Body, split.held);
  split.held.clear();
  if (!head.empty()) sink.bytes(split.destination, head);
  split.head.clear();
}

void EndLine(MessageSplit& split, char lineEnd, const SplitSink& sink) {
  if (!split.decided) Decide(split, sink);
  if (split.mode == CopyMode::Byte && split.destination == Destination::Body) {
    sink.bytes(Destination::Body, std::string_view(&lineEnd, 1));
  } else {
    sink.lineEnd(split.destination);
  }
  split.inLine = false;
  split.decided = false;
}

void TakeLineEnd(MessageSplit& split, char c, const SplitSink& sink) {
  if (!split.sawLineEnd) split.linesEndInLf = c == kLf;
  split.sawLineEnd = true;
  EndLine(split, c, sink);
  split.afterCr = c == kCr;
}

void TakeText(MessageSplit& split, std::string_view run, const SplitSink& sink) {
  split.inLine = true;
  if (!split.decided) {
    size_t take = std::min(run.size(), kClassifyChars - split.head.size());
    split.head.append(run.substr(0, take));
    run.remove_prefix(take);
    if (split.head.size() < kClassifyChars) return;
    Decide(split, sink);
  }
  if (!run.empty()) sink.bytes(split.destination, run);
}

// One special byte: a line end, or the Ctrl-Z that ends the text.
void TakeSpecial(MessageSplit& split, char c, const SplitSink& sink) {
  bool secondHalfOfCrLf = split.afterCr && c == kLf;
  split.afterCr = false;
  if (secondHalfOfCrLf) {
    if (split.mode == CopyMode::Byte) split.held.assign(1, kLf);
  } else if (c == kCtrlZ) {
    FinishSplit(split, sink);
    split.textEnded = true;
  } else {
    TakeLineEnd(split, c, sink);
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
  size_t at = 0;
  while (at < bytes.size() && !split.textEnded) {
    size_t end = at;
    while (end < bytes.size() && !IsSpecial(bytes[end])) ++end;
    if (end > at) {
      split.afterCr = false;
      TakeText(split, bytes.substr(at, end - at), sink);
    }
    if (end < bytes.size()) TakeSpecial(split, bytes[end], sink);
    at = end + 1;
  }
}

void FinishSplit(MessageSplit& split, const SplitSink& sink) {
  if (split.textEnded) return;
  split.textEnded = true;
  if (!split.inLine) return;  // a held LF after the last line goes nowhere
  if (!split.decided) Decide(split, sink);
  // A last line without a line end: its bytes are copied as they are, and
  // the line copy gives it the line end every line it writes has.
  if (split.mode == CopyMode::Line || split.destination == Destination::Tail) {
    sink.lineEnd(split.destination);
  }
}

}  // namespace driver
