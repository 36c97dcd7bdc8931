// The text and file-name routines.
#include "console/text.h"

#include <gtest/gtest.h>

#include "tests/support/test_folder.h"

namespace console {
namespace {

// Device names count only as a whole file name (with or without an
// extension), in any part of the path; a word that contains one is a name.
TEST(IsValidFileNameTest, RefusesBlanksRedirectionAndWholeDeviceNames) {
  struct Case {
    const char* name;
    bool valid;
  };
  const Case cases[] = {
      {"CON", false},
      {"con.txt", false},  // found after upper-casing
      {"LPT1.TLN", false},
      {"C:\\AUX", false},
      {"C:\\NUL\\TAGS.TLN", false},  // a folder part
      {"/tmp/prn/x.tln", false},
      {"COM4.A.B", false},  // DOS looks at the name before the first dot
      {"CON:", false},
      {"SECOND.TLN", true},
      {"BACON.TXT", true},
      {"SPRINTS.TLN", true},
      {"ACONTEXT.TLN", true},
      {"/home/u/.config/lorvane/A.TLN", true},
      {"CONFIG.TLN", true},
      {"C:\\CONFIG\\TAGS.TLN", true},
      {"COM10.TLN", true},
      {"COM5.TLN", true},  // DOS knows four serial ports
      {"LPT5", true},
      {"NULL", true},
      {"TAGS.CON", true},  // the extension does not make a device
      {"TAGS.TLN", true},
      {"C:\\FIDO\\TAGS.TLN", true},  // drive and path are fine
      {"../tags/x.tln", true},
      {"*.TLN", true},  // wildcards are not tested
      {"", true},
      {"MY TAGS.TLN", false},
      {"A<B", false},
      {"A>B", false},
      {"A|B", false},
  };
  for (const Case& c : cases) {
    std::string name = c.name;
    EXPECT_EQ(IsValidFileName(name), c.valid) << c.name;
  }
}

TEST(IsValidFileNameTest, UpperCasesTheCallersNameInPlace) {
  std::string name = "c:\\fido\\tags.tln";
  EXPECT_TRUE(IsValidFileName(name));
  EXPECT_EQ(name, "C:\\FIDO\\TAGS.TLN");
  std::string refused = "my con.tln";
  EXPECT_FALSE(IsValidFileName(refused));
  EXPECT_EQ(refused, "MY CON.TLN");
  std::string longName = "abcdefgh.tln";
  IsValidFileName(longName, 8);
  EXPECT_EQ(longName, "ABCDEFGH");
}

TEST(UpCaseTextTest, ChangesOnlyAsciiLetters) {
  EXPECT_EQ(UpCaseText("abz AZ 09 {}`@\x81\xA4"), "ABZ AZ 09 {}`@\x81\xA4");
  EXPECT_EQ(LowCaseText("ABZ az \x9A"), "abz az \x9A");
}

// A key is a byte, a text character may be negative: every code of the
// code page changes alike in both forms, and only a to z change.
TEST(UpCaseTextTest, OneKeyOrCharacterChangesOnlyAsciiLetters) {
  for (int code = 0; code < 256; ++code) {
    uint8_t key = static_cast<uint8_t>(code);
    uint8_t expected = code >= 'a' && code <= 'z' ? key - 32 : key;
    EXPECT_EQ(UpCase(key), expected) << code;
    EXPECT_EQ(static_cast<uint8_t>(UpCase(static_cast<char>(key))), expected) << code;
  }
}

TEST(RightTrimTest, RemovesOnlyTrailingBlanks) {
  std::string text = "  two words \t  ";
  EXPECT_EQ(RightTrim(text), "  two words \t");
  EXPECT_EQ(text, "  two words \t");
  std::string blanks = "   ";
  EXPECT_EQ(RightTrim(blanks), "");
}

TEST(EnsureDotTest, AppendsADotOnlyWhenThereIsNone) {
  struct Case {
    const char* in;
    size_t maxLength;
    const char* out;
  };
  const Case cases[] = {
      {"Q", 255, "Q."},
      {"", 255, "."},
      {"TAGS.TLN", 255, "TAGS.TLN"},
      {"DIR.X\\NAME", 255, "DIR.X\\NAME"},  // a dot anywhere counts
      {"TAGS.", 255, "TAGS."},
      {"ABCD", 4, "ABCD"},  // cut to the maximum
  };
  for (const Case& c : cases) {
    std::string name = c.in;
    EnsureDot(name, c.maxLength);
    EXPECT_EQ(name, c.out) << c.in;
  }
}

TEST(WithCommasTest, GroupsOfThreeFromTheRight) {
  struct Case {
    int64_t n;
    const char* text;
  };
  const Case cases[] = {{0, "0"},           {7, "7"},          {999, "999"},
                        {1000, "1,000"},     {12345, "12,345"}, {123456, "123,456"},
                        {1234567, "1,234,567"}, {4294967295LL, "4,294,967,295"}};
  for (const Case& c : cases) EXPECT_EQ(WithCommas(c.n), c.text) << c.n;
}

TEST(TextPosTest, FirstOneBasedPositionOrZero) {
  struct Case {
    const char* part;
    const char* text;
    int position;
  };
  const Case cases[] = {
      {"a", "banana", 2},  {"ana", "banana", 2}, {"banana", "banana", 1},
      {"", "banana", 0},   {"a", "", 0},         {"bananas", "banana", 0},
      {"A", "banana", 0},  // case-sensitive
      {"x", "banana", 0},  {"na", "banana", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(TextPos(c.part, c.text), c.position) << c.part;
}

TEST(FileExistsTest, TrueOnlyForAFileThatOpens) {
  testing_support::TestFolder folder;
  folder.WriteFile("present.txt", "x\r\n");
  EXPECT_TRUE(FileExists("present.txt"));
  EXPECT_TRUE(FileExists("PRESENT.TXT"));  // found case-insensitively
  EXPECT_FALSE(FileExists("missing.txt"));
  EXPECT_FALSE(FileExists("nodir\\missing.txt"));
}

}  // namespace
}  // namespace console
