// Splitting a message into its body and its tail (the tearline and origin
// lines that go below the tagline), for the message rewrite.
//
// The splitter is fed the message in pieces of any size. A line ends at CR,
// CR LF or LF alone. Only a run of Ctrl-Z at the very end ends the text; a
// Ctrl-Z with anything after it is an ordinary byte. Only a line's first
// kClassifyChars characters decide its class.
//
// An origin line goes to the tail wherever it stands. A tearline-class line
// goes there only when it is the real tearline: the next line that is not
// empty is an origin line, or nothing but empty lines and tearline-class
// lines follow it to the end. Every other line is body text. So a table's
// "-----" rules and a patch's "--- a/x.c" stay where they were written.
//
// Body lines stream out as soon as their class is known, so a body line of
// any length costs no memory; a tearline-class line, and the empty and
// tearline-class lines after it, are held until a later line decides them.
//
// Byte copy (-ADD3): a body line keeps its own bytes, line end included.
// Line copy (-ADD2): a body line is its text and the message's line end.
// Tail lines are always their text and the message's line end. The
// message's line end is the first one found in it, LF when it has none;
// a last line without a line end is given that one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_file.h"

namespace driver {

enum class CopyMode { Line, Byte };
enum class Destination { Body, Tail };

inline constexpr size_t kClassifyChars = 10;

// The line classes, tested on the start of a line's text.
bool IsExistingTagline(std::string_view text);
bool IsTearline(std::string_view text, CopyMode mode);
bool IsOriginLine(std::string_view text);

struct SplitSink {
  std::function<void(Destination, std::string_view)> bytes;
  std::function<void(Destination)> lineEnd;  // the message's own line end
};

// How a line ended: by CR, LF, CR LF, or not at all (the last line).
enum class EndOfLine : uint8_t { None, Cr, Lf, CrLf };

// A line held back until a later line decides where it goes.
struct HeldLine {
  std::string text;
  EndOfLine end = EndOfLine::None;
  bool tearline = false;  // else an empty line
};

struct MessageSplit {
  CopyMode mode = CopyMode::Line;
  bool taglineExists = false;  // some line starts with "..."
  platform::LineEnd lineEnd = platform::LineEnd::Lf;  // the message's own
  bool sawLineEnd = false;
  bool finished = false;
  // Bytes between lines: a CR whose LF may still come, and a run of Ctrl-Z
  // that ends the text unless something follows it.
  bool afterCr = false;
  uint64_t heldCtrlZ = 0;
  // The current line.
  bool inLine = false;
  bool decided = false;
  bool held = false;  // the current line is the last of `run`
  Destination destination = Destination::Body;
  std::string head;  // the first characters, until the class is known
  // A tearline-class line and the empty and tearline-class lines after it.
  std::vector<HeldLine> run;
};

void FeedSplit(MessageSplit& split, std::string_view bytes, const SplitSink& sink);
// The end of the message: completes the last line and decides held lines.
void FinishSplit(MessageSplit& split, const SplitSink& sink);

}  // namespace driver
