// Text at the Linux boundary. Inside the program every text is code page 437
// bytes; the files other programs give us and read from us are UTF-8 or the
// same code page 437. Pure functions from bytes to bytes, for all readers
// and writers of outside text.
//
// The two forms agree on every byte below 128 (those are ASCII in both, the
// control codes included), so a plain ASCII text is the same in either. The
// bytes 128 to 255 are the letters, signs and box characters of code page
// 437, each one Unicode character. UTF-8 is taken strictly: no overlong
// forms, no surrogates, nothing above U+10FFFF.
//
// Outside text is judged a line at a time: a line that is valid UTF-8 and
// holds at least one multi-byte sequence reads as UTF-8; every other line
// is code page 437 bytes, as DOS wrote them. A file that is UTF-8 all
// through is therefore read as UTF-8 line by line, and a file that mixes
// both forms keeps each line readable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class TextCharset { Cp437, Utf8 };

// What a whole text turned out to hold.
enum class DetectedCharset {
  Ascii,  // no byte above 127
  Utf8,   // some line reads as UTF-8
  Cp437,  // bytes above 127, but no line that reads as UTF-8
};

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Validity of UTF-8 fed in pieces of any size.
class Utf8Check {
 public:
  void Feed(std::string_view bytes);
  // Every byte so far belongs to a complete, valid sequence.
  bool Valid() const { return !broken_ && expected_ == 0; }
  // Valid, with at least one sequence of two or more bytes.
  bool ReadsAsUtf8() const { return Valid() && multiByte_; }

 private:
  void FeedByte(uint8_t byte);

  bool broken_ = false;
  bool multiByte_ = false;
  int expected_ = 0;  // continuation bytes still to come
  uint8_t low_ = 0x80;  // the range the next continuation byte must be in
  uint8_t high_ = 0xBF;
};

bool IsValidUtf8(std::string_view bytes);
bool ReadsAsUtf8(std::string_view line);

// The code page 437 form of one character that has no byte of its own there:
// glibc's transliteration ("EUR" for the euro sign, "..." for the
// ellipsis), "?" where there is none. May be empty (combining marks).
std::string Transliterate(char32_t codePoint);

// A line of outside text in the charset `to`, cut to its first maxChars
// characters. bytes may be only the start of the line (an incomplete
// sequence at its end is dropped); lineReadsAsUtf8 tells how the whole line
// reads. A UTF-8 line is converted to code page 437 or kept as UTF-8; any
// other line is taken as code page 437 bytes.
std::string ConvertLine(std::string_view bytes, bool lineReadsAsUtf8, TextCharset to,
                        size_t maxChars = std::string_view::npos);
// A whole line of outside text as code page 437.
std::string DecodeLine(std::string_view line, size_t maxChars = std::string_view::npos);
// Code page 437 text written in `to`; never with a byte order mark.
std::string EncodeText(std::string_view cp437, TextCharset to);

// Characters, not bytes: UTF-8 counts each sequence once (a stray
// continuation byte counts as a character of its own).
size_t CharacterCount(std::string_view text, TextCharset charset);
// Appends blanks until text is width characters long.
void PadToCharacters(std::string& text, size_t width, TextCharset charset);

// The charset of a text fed to it in pieces of any size, as it is read: it
// judges each line (ended by CR or LF) the way the readers do.
class CharsetDetector {
 public:
  void Feed(std::string_view bytes);
  // The result so far; a last line without its line end counts.
  DetectedCharset Result() const;

 private:
  void EndLine();

  Utf8Check line_;
  bool lineHasHighByte_ = false;
  bool sawUtf8Line_ = false;
  bool sawHighByte_ = false;
};

DetectedCharset DetectCharset(std::string_view text);
// What to write into a text that holds `found`: its own charset, or `plain`
// when it is plain ASCII (or empty).
TextCharset CharsetForWriting(DetectedCharset found, TextCharset plain);

}  // namespace platform
