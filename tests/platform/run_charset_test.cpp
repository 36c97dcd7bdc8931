// The run's text charset: switch, variable and locale; and the charset an
// existing file is appended to in.
#include "platform/run_charset.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/environment.h"
#include "tests/support/test_folder.h"

namespace platform {
namespace {

// CharsetNamed gives nullopt for a name it does not know, so a caller can fall back on something
// else. CharsetOfCodeset has an answer even for codesets that are neither charset: ISO-8859-1
// comes out as Cp437.
TEST(RunCharset, NamesOfTheTwoCharsets) {
  struct Case {
    const char* name;
    std::optional<TextCharset> charset;
  } cases[] = {
      {"UTF8", TextCharset::Utf8}, {"utf-8", TextCharset::Utf8}, {"CP437", TextCharset::Cp437},
      {"cp437", TextCharset::Cp437}, {"437", TextCharset::Cp437}, {"", std::nullopt},
      {"LATIN1", std::nullopt},    {"UTF16", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(CharsetNamed(c.name), c.charset) << c.name;
  EXPECT_EQ(CharsetOfCodeset("UTF-8"), TextCharset::Utf8);
  EXPECT_EQ(CharsetOfCodeset("utf8"), TextCharset::Utf8);
  EXPECT_EQ(CharsetOfCodeset("ANSI_X3.4-1968"), TextCharset::Cp437);
  EXPECT_EQ(CharsetOfCodeset("ISO-8859-1"), TextCharset::Cp437);
}

TEST(RunCharset, TheVariableBeatsTheLocaleWhenItNamesACharset) {
  EXPECT_EQ(ChooseRunCharset("CP437", TextCharset::Utf8), TextCharset::Cp437);
  EXPECT_EQ(ChooseRunCharset("utf8", TextCharset::Cp437), TextCharset::Utf8);
  // KOI8-R names neither charset, so the second argument, the locale's choice, stands just as it
  // does for an unset variable (nullptr).
  EXPECT_EQ(ChooseRunCharset("KOI8-R", TextCharset::Utf8), TextCharset::Utf8);
  EXPECT_EQ(ChooseRunCharset(nullptr, TextCharset::Cp437), TextCharset::Cp437);
}

TEST(RunCharset, TheLocaleDecidesWithoutAVariable) {
  struct Case {
    const char* lcAll;
    const char* lang;
    TextCharset charset;
  } cases[] = {
      {nullptr, "C.UTF-8", TextCharset::Utf8},
      {"C", "C.UTF-8", TextCharset::Cp437},      // LC_ALL wins
      {nullptr, "C", TextCharset::Cp437},
      {nullptr, nullptr, TextCharset::Cp437},
      {nullptr, "xx_YY.UTF-8", TextCharset::Utf8},  // named but not installed
  };
  for (const Case& c : cases) {
    testing_support::ScopedEnvironment environment;
    environment.UseLocale(c.lang);
    environment.Set("LC_ALL", c.lcAll);
    // A null const char* must not be streamed, so the message shows "-" for an unset value.
    EXPECT_EQ(RunTextCharset(), c.charset) << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-");
  }
}

TEST(RunCharset, SwitchBeatsVariableBeatsLocale) {
  testing_support::ScopedEnvironment environment;
  environment.Set("LC_ALL", "C.UTF-8");
  // LC_ALL alone would give Utf8, so the Cp437 expected next can only come from the variable.
  environment.Set("LORVANE_CHARSET", "CP437");
  EXPECT_EQ(RunTextCharset(), TextCharset::Cp437);
  SetRunTextCharset(TextCharset::Utf8);
  EXPECT_EQ(RunTextCharset(), TextCharset::Utf8);
}

TEST(RunCharset, AnAppendFollowsTheFileUnlessItIsPlain) {
  testing_support::TestFolder folder;
  testing_support::ScopedEnvironment environment;
  environment.Set("LORVANE_CHARSET", "UTF8");
  // Both files hold an accented e after "Caf": C3 A9 is its UTF-8 form, 82 its CP437 form. A lone
  // 82 is not valid UTF-8, which is what tells the two files apart.
  folder.WriteFile("UTF.TXT", "one\r\nCaf\xC3\xA9\r\n");
  folder.WriteFile("DOS.TXT", "one\r\nCaf\x82\r\n");
  folder.WriteFile("ASCII.TXT", "one\r\n");
  EXPECT_EQ(CharsetToAppendTo("utf.txt"), TextCharset::Utf8);
  EXPECT_EQ(CharsetToAppendTo("DOS.TXT"), TextCharset::Cp437);
  // Plain ASCII bytes are the same in both charsets and a missing file has none, so the run's
  // charset decides for both.
  EXPECT_EQ(CharsetToAppendTo("ASCII.TXT"), TextCharset::Utf8);
  EXPECT_EQ(CharsetToAppendTo("MISSING.TXT"), TextCharset::Utf8);
  // The same file now gets the other answer, which shows that the run's charset was asked and not
  // the bytes.
  SetRunTextCharset(TextCharset::Cp437);
  EXPECT_EQ(CharsetToAppendTo("ASCII.TXT"), TextCharset::Cp437);
}

}  // namespace
}  // namespace platform
