// Splitting a message into its body and its tail (the tearline and origin
// lines that go below the tagline), for the message rewrite.
//
// The splitter is fed the message in pieces of any size and passes every
// byte on as soon as the line's class is known, so a line of any length costs
// no memory. A line ends at CR, CR LF or LF alone; a Ctrl-Z ends the text.
// Only a line's first kClassifyChars characters decide its class.
//
// Byte copy (-ADD3): a body line keeps its own bytes, which run from the end
// of the line before it up to and including its own first line-end byte.
// So the LF of a CR LF travels in front of the next line, and the LF after
// the last line is not copied. A line ending in LF alone takes its LF along.
// Line copy (-ADD2): a body line is its text and the program's line end.
// Tail lines are always their text and the program's line end.
#pragma once

#include <functional>
#include <string>
#include <string_view>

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
  std::function<void(Destination)> lineEnd;  // the program's own line end
};

struct MessageSplit {
  CopyMode mode = CopyMode::Line;
  bool taglineExists = false;  // some line starts with "..."
  bool linesEndInLf = false;   // the first line end was LF alone
  // Progress through the current line.
  bool sawLineEnd = false;
  bool textEnded = false;  // a Ctrl-Z was met
  bool afterCr = false;
  bool inLine = false;
  bool decided = false;
  Destination destination = Destination::Body;
  std::string held;  // byte copy: the LF held back for the next line
  std::string head;  // the first characters, until the class is known
};

void FeedSplit(MessageSplit& split, std::string_view bytes, const SplitSink& sink);
// The end of the message: completes a last line that has no line end.
void FinishSplit(MessageSplit& split, const SplitSink& sink);

}  // namespace driver
