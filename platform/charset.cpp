// The codec between code page 437 and UTF-8. The glyph table of the high
// half is the screen's (console/cp437), so a character looks the same on the
// screen as in the files we write.
#include "platform/charset.h"

#include <algorithm>

#include "console/cp437.h"

namespace platform {

namespace {

constexpr uint8_t kFirstHigh = 0x80;
constexpr uint8_t kContinuationLow = 0x80;
constexpr uint8_t kContinuationHigh = 0xBF;

// What a lead byte asks of the bytes after it: how many continuation bytes,
// and the range of the first one (the rest are always 80..BF). The narrow
// ranges rule out overlong forms (E0, F0), surrogates (ED) and code points
// above U+10FFFF (F4). False for a byte that cannot start a sequence.
bool LeadByte(uint8_t b, int* continuation, uint8_t* low, uint8_t* high) {
  *low = kContinuationLow;
  *high = kContinuationHigh;
  if (b < kFirstHigh) *continuation = 0;
  else if (b >= 0xC2 && b <= 0xDF) *continuation = 1;
  else if (b >= 0xE0 && b <= 0xEF) *continuation = 2;
  else if (b >= 0xF0 && b <= 0xF4) *continuation = 3;
  else return false;
  if (b == 0xE0) *low = 0xA0;
  if (b == 0xED) *high = 0x9F;
  if (b == 0xF0) *low = 0x90;
  if (b == 0xF4) *high = 0x8F;
  return true;
}

// The length of the valid sequence at text[at] and its code point; 0 when
// the bytes there are not one (invalid, or cut off by the end of text).
size_t SequenceAt(std::string_view text, size_t at, char32_t* codePoint) {
  auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  int continuation = 0;
  uint8_t low = 0, high = 0;
  if (!LeadByte(byte(at), &continuation, &low, &high)) return 0;
  if (at + continuation >= text.size()) return 0;
  constexpr uint8_t kLeadBits[] = {0x7F, 0x1F, 0x0F, 0x07};
  char32_t cp = byte(at) & kLeadBits[continuation];
  for (int i = 1; i <= continuation; ++i) {
    uint8_t b = byte(at + i);
    if (b < low || b > high) return 0;
    cp = (cp << 6) | (b & 0x3F);
    low = kContinuationLow;
    high = kContinuationHigh;
  }
  *codePoint = cp;
  return continuation + 1;
}

// The text without a sequence that its end cuts off.
std::string_view WithoutCutSequence(std::string_view text) {
  size_t start = text.size();
  for (int back = 0; back < 3 && start > 0; ++back) {
    auto b = static_cast<uint8_t>(text[start - 1]);
    if (b < kContinuationLow || b > kContinuationHigh) break;
    --start;
  }
  if (start == 0) return text;
  size_t lead = start - 1;
  int continuation = 0;
  uint8_t low = 0, high = 0;
  if (!LeadByte(static_cast<uint8_t>(text[lead]), &continuation, &low, &high)) return text;
  if (lead + 1 + continuation <= text.size()) return text;  // complete (or not UTF-8 at all)
  return text.substr(0, lead);
}

void AppendCp437(std::string& out, char32_t cp) {
  uint8_t b = 0;
  if (cp < kFirstHigh) out += static_cast<char>(cp);
  else if (console::UnicodeToCp437(cp, &b)) out += static_cast<char>(b);
  else out += Transliterate(cp);
}

// Valid UTF-8 to code page 437, stopping once maxChars characters are made.
// A byte that is no part of a valid sequence is taken as it is.
std::string Utf8ToCp437(std::string_view utf8, size_t maxChars) {
  std::string out;
  out.reserve(std::min(utf8.size(), maxChars));
  size_t at = 0;
  while (at < utf8.size() && out.size() < maxChars) {
    if (static_cast<uint8_t>(utf8[at]) < kFirstHigh) {
      out += utf8[at++];
      continue;
    }
    char32_t cp = 0;
    size_t length = SequenceAt(utf8, at, &cp);
    if (length == 0) {
      out += utf8[at++];
      continue;
    }
    AppendCp437(out, cp);
    at += length;
  }
  if (out.size() > maxChars) out.resize(maxChars);
  return out;
}

// The first maxChars characters of UTF-8 text, as they are.
std::string_view FirstUtf8Characters(std::string_view utf8, size_t maxChars) {
  size_t at = 0;
  for (size_t count = 0; at < utf8.size() && count < maxChars; ++count) {
    char32_t cp = 0;
    at += std::max<size_t>(1, SequenceAt(utf8, at, &cp));
  }
  return utf8.substr(0, at);
}

}  // namespace

void Utf8Check::FeedByte(uint8_t byte) {
  if (expected_ > 0) {
    if (byte < low_ || byte > high_) {
      broken_ = true;
      expected_ = 0;
      return;
    }
    low_ = kContinuationLow;
    high_ = kContinuationHigh;
    --expected_;
    return;
  }
  if (!LeadByte(byte, &expected_, &low_, &high_)) broken_ = true;
  if (expected_ > 0) multiByte_ = true;
}

void Utf8Check::Feed(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size() && !broken_; ++i) {
    auto byte = static_cast<uint8_t>(bytes[i]);
    if (byte < kFirstHigh && expected_ == 0) continue;  // most text is ASCII
    FeedByte(byte);
  }
}

bool IsValidUtf8(std::string_view bytes) {
  Utf8Check check;
  check.Feed(bytes);
  return check.Valid();
}

bool ReadsAsUtf8(std::string_view line) {
  Utf8Check check;
  check.Feed(line);
  return check.ReadsAsUtf8();
}

std::string ConvertLine(std::string_view bytes, bool lineReadsAsUtf8, TextCharset to,
                        size_t maxChars) {
  if (!lineReadsAsUtf8) return EncodeText(bytes.substr(0, maxChars), to);
  bytes = WithoutCutSequence(bytes);
  if (to == TextCharset::Utf8) return std::string(FirstUtf8Characters(bytes, maxChars));
  return Utf8ToCp437(bytes, maxChars);
}

std::string DecodeLine(std::string_view line, size_t maxChars) {
  return ConvertLine(line, ReadsAsUtf8(line), TextCharset::Cp437, maxChars);
}

std::string EncodeText(std::string_view cp437, TextCharset to) {
  if (to == TextCharset::Cp437) return std::string(cp437);
  std::string out;
  out.reserve(cp437.size() * 2);
  for (char c : cp437) {
    auto b = static_cast<uint8_t>(c);
    if (b < kFirstHigh) out += c;
    else console::AppendUtf8(out, console::Cp437ToUnicode(b));
  }
  return out;
}

size_t CharacterCount(std::string_view text, TextCharset charset) {
  if (charset == TextCharset::Cp437) return text.size();
  size_t count = 0;
  for (size_t at = 0; at < text.size(); ++count) {
    char32_t cp = 0;
    at += std::max<size_t>(1, SequenceAt(text, at, &cp));
  }
  return count;
}

void PadToCharacters(std::string& text, size_t width, TextCharset charset) {
  size_t count = CharacterCount(text, charset);
  if (count < width) text.append(width - count, ' ');
}

}  // namespace platform
