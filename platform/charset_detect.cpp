// Telling which charset a text holds, line by line as the readers judge it.
#include "platform/charset.h"

#include "platform/line_breaks.h"

namespace platform {

void CharsetDetector::EndLine() {
  if (line_.ReadsAsUtf8()) sawUtf8Line_ = true;
  else if (lineHasHighByte_) sawHighByte_ = true;
  line_ = Utf8Check{};
  lineHasHighByte_ = false;
}

void CharsetDetector::Feed(std::string_view bytes) {
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != kCr && bytes[i] != kLf) {
      if (static_cast<uint8_t>(bytes[i]) >= 0x80) lineHasHighByte_ = true;
      continue;
    }
    // For CR LF the LF closes a second, empty line; with no high byte in it, EndLine records
    // nothing.
    line_.Feed(bytes.substr(start, i - start));
    EndLine();
    start = i + 1;
  }
  // The unfinished line stays in line_, so a sequence split between two Feed calls is still judged
  // whole.
  line_.Feed(bytes.substr(start));
}

DetectedCharset CharsetDetector::Result() const {
  // The open last line is judged without closing it, so Feed may go on afterwards: C3 alone gives
  // Cp437, and a following A9 turns the result into Utf8.
  if (sawUtf8Line_ || line_.ReadsAsUtf8()) return DetectedCharset::Utf8;
  if (sawHighByte_ || lineHasHighByte_) return DetectedCharset::Cp437;
  return DetectedCharset::Ascii;
}

DetectedCharset DetectCharset(std::string_view text) {
  CharsetDetector detector;
  detector.Feed(text);
  return detector.Result();
}

TextCharset CharsetForWriting(DetectedCharset found, TextCharset plain) {
  switch (found) {
    case DetectedCharset::Utf8: return TextCharset::Utf8;
    case DetectedCharset::Cp437: return TextCharset::Cp437;
    case DetectedCharset::Ascii: break;
  }
  return plain;
}

}  // namespace platform
