// The codec between code page 437 and UTF-8, and the detection of a text's
// charset, on tables of cases.
#include "platform/charset.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <string>

namespace platform {
namespace {

std::string Byte(int b) { return std::string(1, static_cast<char>(b)); }

TEST(Charset, EveryByteHasOneUtf8FormThatReadsBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += Byte(b);
  std::string utf8 = EncodeText(all, TextCharset::Utf8);
  EXPECT_TRUE(IsValidUtf8(utf8));
  EXPECT_EQ(CharacterCount(utf8, TextCharset::Utf8), 256u);
  EXPECT_EQ(utf8.substr(0, 128), all.substr(0, 128));  // ASCII is ASCII in both
  for (int b = 0; b < 256; ++b) {
    std::string one = EncodeText(Byte(b), TextCharset::Utf8);
    EXPECT_EQ(one.size() > 1, b >= 128) << b;
    EXPECT_EQ(DecodeLine(one), Byte(b)) << b;
  }
  EXPECT_EQ(DecodeLine(utf8.substr(128)), all.substr(128));
  EXPECT_EQ(EncodeText(all, TextCharset::Cp437), all);
}

TEST(Charset, LettersAndSignsOfTheHighHalf) {
  struct Case {
    int byte;
    const char* utf8;
  } cases[] = {
      {0x80, "Ç"}, {0x81, "ü"}, {0x82, "é"}, {0x8B, "ï"}, {0x8E, "Ä"}, {0x94, "ö"},
      {0x9A, "Ü"}, {0x9B, "¢"}, {0x9E, "₧"}, {0xA4, "ñ"}, {0xAB, "½"}, {0xB0, "░"},
      {0xB3, "│"}, {0xC9, "╔"}, {0xDB, "█"}, {0xE1, "ß"}, {0xE3, "π"}, {0xF8, "°"},
      {0xFE, "■"}, {0xFF, "\u00A0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeText(Byte(c.byte), TextCharset::Utf8), c.utf8) << c.byte;
    EXPECT_EQ(DecodeLine(c.utf8), Byte(c.byte)) << c.byte;
  }
  // Control codes stay control codes in a text file.
  EXPECT_EQ(EncodeText("a\tb\x01", TextCharset::Utf8), "a\tb\x01");
  // Code points a keyboard or font uses for the same glyph.
  EXPECT_EQ(DecodeLine("β"), "\xE1");
}

// glibc's transliterations, checked under the "C" locale and under
// C.UTF-8: the codec must give the same whatever the locale of the run.
void ExpectTransliterations() {
  struct Case {
    const char* utf8;
    const char* cp437;
  } cases[] = {
      {"“quoted”", "\"quoted\""}, {"don’t", "don't"},   {"‘a’", "'a'"},
      {"a – b", "a - b"},         {"…", "..."},          {"5 €", "5 EUR"},
      {"Łódź", "L\xA2" "dz"},     {"Dvořák", "Dvor\xA0k"}, {"Œuvre", "OEuvre"},
      {"λ", "?"},                 {"Жук", "???"},        {"😀", "?"},
      {"e\u0301", "e"},           {"\u00AD", "-"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeLine(c.utf8), c.cp437) << c.utf8;
}

TEST(Charset, WhatHasNoCodePage437FormIsTransliterated) {
  ExpectTransliterations();
  std::string previous = setlocale(LC_ALL, nullptr);
  if (setlocale(LC_ALL, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  ExpectTransliterations();
  setlocale(LC_ALL, previous.c_str());
}

TEST(Charset, ALineThatIsNotValidUtf8IsCodePage437Bytes) {
  struct Case {
    std::string line;
    bool valid;
    bool readsAsUtf8;
  } cases[] = {
      {"plain", true, false},
      {std::string("a\0b", 3), true, false},
      {"Caf\xC3\xA9", true, true},
      {std::string("\0\xC3\xA9", 3), true, true},
      {"\xEF\xBB\xBF", true, true},              // a byte order mark
      {"\xF4\x8F\xBF\xBF", true, true},          // U+10FFFF, the last code point
      {"Caf\x82", false, false},                 // code page 437
      {"\xC0\xAF", false, false},                // overlong "/"
      {"\xE0\x80\xAF", false, false},            // overlong, three bytes
      {"\xF0\x80\x80\xAF", false, false},        // overlong, four bytes
      {"\xED\xA0\x80", false, false},            // a surrogate
      {"\xF4\x90\x80\x80", false, false},        // above U+10FFFF
      {"\xF5\x80\x80\x80", false, false},
      {"ab\xC3", false, false},                  // cut off at the end
      {"\xE2\x82", false, false},
      {"\x80" "abc", false, false},              // a stray continuation byte
      {"\xC3\xA9\x82", false, false},            // both forms in one line
  };
  for (const Case& c : cases) {
    std::string shown = testing::PrintToString(c.line);
    EXPECT_EQ(IsValidUtf8(c.line), c.valid) << shown;
    EXPECT_EQ(ReadsAsUtf8(c.line), c.readsAsUtf8) << shown;
    if (!c.readsAsUtf8) {
      EXPECT_EQ(DecodeLine(c.line), c.line) << shown;
    }
  }
}

TEST(Charset, ValidityDoesNotDependOnHowTheBytesArriveInPieces) {
  for (std::string line : {"Caf\xC3\xA9 \xF0\x9F\x98\x80", "\xED\xA0\x80", "ab\xE2\x82", "x\xF4\x8F\xBF\xBF"}) {
    for (size_t cut = 0; cut <= line.size(); ++cut) {
      Utf8Check check;
      check.Feed(std::string_view(line).substr(0, cut));
      check.Feed(std::string_view(line).substr(cut));
      EXPECT_EQ(check.Valid(), IsValidUtf8(line)) << testing::PrintToString(line) << cut;
    }
  }
}

TEST(Charset, LinesAreCutInCharactersOfTheCharsetTheyAreHandedOutIn) {
  struct Case {
    std::string bytes;
    bool readsAsUtf8;
    TextCharset to;
    size_t maxChars;
    std::string line;
  } cases[] = {
      {"éüï", true, TextCharset::Cp437, 2, "\x82\x81"},
      {"éüï", true, TextCharset::Utf8, 2, "éü"},
      {"€€", true, TextCharset::Cp437, 4, "EURE"},
      {"é\xC3", true, TextCharset::Cp437, 9, "\x82"},    // only the start of a longer line
      {"é\xC3", true, TextCharset::Utf8, 9, "é"},
      {"\x82\x81x", false, TextCharset::Cp437, 2, "\x82\x81"},
      {"\x82\x81x", false, TextCharset::Utf8, 2, "éü"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConvertLine(c.bytes, c.readsAsUtf8, c.to, c.maxChars), c.line)
        << testing::PrintToString(c.bytes);
  }
}

TEST(Charset, PaddingCountsCharactersNotBytes) {
  std::string line = "... Café über naïve";
  EXPECT_EQ(CharacterCount(line, TextCharset::Utf8), 19u);
  EXPECT_EQ(CharacterCount("a\x80" "b", TextCharset::Utf8), 3u);  // a stray byte is a character
  PadToCharacters(line, 80, TextCharset::Utf8);
  EXPECT_EQ(CharacterCount(line, TextCharset::Utf8), 80u);
  EXPECT_EQ(line.size(), 83u);
  std::string cp437 = "... Caf\x82";
  PadToCharacters(cp437, 80, TextCharset::Cp437);
  EXPECT_EQ(cp437.size(), 80u);
}

TEST(Charset, DetectionJudgesEachLine) {
  using D = DetectedCharset;
  struct Case {
    std::string text;
    D found;
  } cases[] = {
      {"", D::Ascii},
      {"Hello\r\n--- tearline\r\n", D::Ascii},
      {"Caf\xC3\xA9\n", D::Utf8},
      {"Caf\x82\r\n", D::Cp437},
      {"\xEF\xBB\xBF" "plain\n", D::Utf8},
      {"Caf\x82\nna\xC3\xAFve\n", D::Utf8},        // mixed: a line reads as UTF-8
      {"\xC3\xA9\x82\n", D::Cp437},                // no line is valid UTF-8
      {"\xC3\rplain\r\xA9\r", D::Cp437},           // a sequence does not cross a line end
      {"last line \xC3\xA9", D::Utf8},             // without a line end
      {"\xC0\xAF\n", D::Cp437},
  };
  for (const Case& c : cases) {
    std::string shown = testing::PrintToString(c.text);
    EXPECT_EQ(DetectCharset(c.text), c.found) << shown;
    for (size_t cut = 0; cut <= c.text.size(); ++cut) {
      CharsetDetector detector;
      detector.Feed(std::string_view(c.text).substr(0, cut));
      detector.Feed(std::string_view(c.text).substr(cut));
      EXPECT_EQ(detector.Result(), c.found) << shown << " cut at " << cut;
    }
  }
}

TEST(Charset, WhatIsWrittenFollowsTheTextUnlessItIsPlain) {
  EXPECT_EQ(CharsetForWriting(DetectedCharset::Utf8, TextCharset::Cp437), TextCharset::Utf8);
  EXPECT_EQ(CharsetForWriting(DetectedCharset::Cp437, TextCharset::Utf8), TextCharset::Cp437);
  EXPECT_EQ(CharsetForWriting(DetectedCharset::Ascii, TextCharset::Utf8), TextCharset::Utf8);
  EXPECT_EQ(CharsetForWriting(DetectedCharset::Ascii, TextCharset::Cp437), TextCharset::Cp437);
}

}  // namespace
}  // namespace platform
