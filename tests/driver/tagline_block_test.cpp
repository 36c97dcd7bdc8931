// The export file and the advertisement line with its tagline count.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "driver/tagline_block.h"
#include "platform/charset.h"
#include "tests/driver/driver_fixture.h"
#include "tests/support/environment.h"

namespace driver_test {
namespace {

// The count of 1 fits the single record written by the fixture; tests with other databases spell
// out their own line.
const std::string kAdvert = "The Lorvane v1.00 with 1 taglines.\r\n";
// "Café über naïve" as the database holds it, and in UTF-8.
const std::string kAccented = "Caf\x82 \x81" "ber na\x8Bve";
// The literals are split before "ber" because b and e are hexadecimal digits and would be read as
// part of the escape.
const std::string kAccentedUtf8 = "Caf\xC3\xA9 \xC3\xBC" "ber na\xC3\xAFve";

class TaglineBlockTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    // With a single record, a run with -NOASK can only choose "Tag", so the expected files are
    // fixed.
    WriteDatabase({"Tag"});
  }
};

TEST_F(TaglineBlockTest, ASignatureTakesOneEmptyLineNoSignatureTwo) {
  struct Case {
    const char* name;
    const char* signature;  // nullptr: no file
    std::vector<std::string> parameters;
    std::string expected;
  };
  const std::string longLine(120, 'L');
  // The signature mixes CR LF and a bare LF; the export file has CR LF throughout. Its long line
  // of 120 characters is cut to 80.
  const std::string signature = "-- \r\nSam\n" + longLine + "\r\n";
  // An empty signature file still counts as a signature: one line end comes before the tagline
  // instead of two. -NOSIG gives the same result as having no file.
  const Case cases[] = {
      {"no signature file", nullptr, {"-NOASK"}, "\r\n\r\n... Tag\r\n" + kAdvert},
      {"a signature", signature.c_str(), {"-NOASK"},
       "-- \r\nSam\r\n" + longLine.substr(0, 80) + "\r\n\r\n... Tag\r\n" + kAdvert},
      {"an empty signature", "", {"-NOASK"}, "\r\n... Tag\r\n" + kAdvert},
      {"-NOSIG", signature.c_str(), {"-NOASK", "-NOSIG"}, "\r\n\r\n... Tag\r\n" + kAdvert},
  };
  for (const Case& c : cases) {
    // Removed first, so that a case without a signature does not find the file of an earlier one.
    std::remove((folder.Path() + "/LORVANE.SIG").c_str());
    if (c.signature != nullptr) folder.WriteFile("LORVANE.SIG", c.signature);
    EXPECT_EQ(Run(c.parameters), 0) << c.name;
    EXPECT_EQ(folder.ReadFile("T"), c.expected) << c.name;
  }
}

// A FIFO or a device as LORVANE.SIG would be copied for ever (the link to
// /dev/zero is only ever opened for reading): there is no signature then.
TEST_F(TaglineBlockTest, ASignatureThatIsNoRegularFileIsLeftOut) {
  ASSERT_EQ(mkfifo("FIFO.SIG", 0600), 0);
  for (const char* target : {"FIFO.SIG", "/dev/zero"}) {
    // Removes the link itself and not its target, so the second pass can create a new link under
    // the same name.
    std::remove((folder.Path() + "/LORVANE.SIG").c_str());
    ASSERT_EQ(symlink(target, "LORVANE.SIG"), 0);
    // A fresh screen for each target, so that the notice found below comes from this run.
    console::headless::Start();
    alarm(30);  // a refusal that no longer holds would copy /dev/zero for ever
    EXPECT_EQ(Run({"-NOASK"}), 0) << target;
    // Cancels the alarm, which would otherwise end the test program during a later test.
    alarm(0);
    EXPECT_EQ(folder.ReadFile("T"), "\r\n\r\n... Tag\r\n" + kAdvert) << target;
    EXPECT_NE(console::headless::Dump().find("LORVANE.SIG is not a regular file; no signature is added."),
              std::string::npos)
        << console::headless::Dump();
  }
}

TEST_F(TaglineBlockTest, TheCountCoversEveryConfiguredDatabase) {
  config::ConfigRecord two = TestConfig();
  // The slots need not be filled in a row, and a configured file that does not exist adds nothing:
  // 1000 from slot 0 and 234 from slot 7 make 1,234.
  two.TaglineFiles[0] = "A.TLN";
  two.TaglineFiles[1] = "MISSING.TLN";
  two.TaglineFiles[7] = "B.TLN";
  WriteConfig(two);
  folder.WriteFile("A.TLN", Records(std::vector<std::string>(1000, "Alpha")));
  folder.WriteFile("B.TLN", Records(std::vector<std::string>(234, "Beta")));
  EXPECT_EQ(Run({"-NOASK"}), 0);
  EXPECT_EQ(folder.ReadFile("T"), "\r\n\r\n... Alpha\r\nThe Lorvane v1.00 with 1,234 taglines.\r\n");
}

TEST_F(TaglineBlockTest, AfterSuggestionsTheCountIsThatOfTheirDatabase) {
  config::ConfigRecord two = TestConfig();
  two.TaglineFiles[0] = "A.TLN";
  two.TaglineFiles[1] = "B.TLN";
  WriteConfig(two);
  WriteDatabase({"Modems are noisy", "Cats sleep", "Dogs bark"}, "A.TLN");
  WriteDatabase({"One", "Two", "Three", "Four", "Five"}, "B.TLN");
  // MODEMS is the only word of at least five letters, and it matches one record of A.TLN.
  folder.WriteFile("MSG.TXT", "My modems hate me.\r\n");
  EXPECT_EQ(Run({"-ADD3", "MSG.TXT"}, {"s", kEnter, kEnter}), 0);
  std::string message = folder.ReadFile("MSG.TXT");
  EXPECT_NE(message.find("... Modems are noisy"), std::string::npos) << message;
  // 3 is the size of A.TLN, the database the suggestion came from. The suggestion file itself
  // would give 1, and both configured databases together 8.
  EXPECT_NE(message.find("The Lorvane v1.00 with 3 taglines.\r\n"), std::string::npos) << message;
  // The run must end on the source database again and not stay on the suggestion file.
  EXPECT_EQ(database::State().DatabaseFileName, "A.TLN");
}

TEST_F(TaglineBlockTest, TheAdvertisementLineFollowsItsTwoSettings) {
  struct Case {
    bool advertisement;
    bool count;
    std::string expected;
  };
  // The count is part of the advertisement line, so switching the advertisement off hides both.
  const Case cases[] = {
      {true, true, "\r\n\r\n... Tag\r\n" + kAdvert},
      {true, false, "\r\n\r\n... Tag\r\nThe Lorvane v1.00\r\n"},
      {false, true, "\r\n\r\n... Tag\r\n"},
      {false, false, "\r\n\r\n... Tag\r\n"},
  };
  for (const Case& c : cases) {
    config::ConfigRecord record = TestConfig();
    record.ShowAdvertisement = c.advertisement;
    record.ShowTaglineCount = c.count;
    WriteConfig(record);
    EXPECT_EQ(Run({"-NOASK"}), 0);
    EXPECT_EQ(folder.ReadFile("T"), c.expected) << c.advertisement << c.count;
  }
}

TEST_F(TaglineBlockTest, TheExportFileIsTheConfiguredOne) {
  config::ConfigRecord record = TestConfig();
  // The configured name uses a backslash and capitals; it must still reach the existing folder
  // "out" in small letters, with the file name kept as configured.
  record.ExportFileName = "OUT\\TAG.TXT";
  WriteConfig(record);
  ASSERT_EQ(mkdir((folder.Path() + "/out").c_str(), 0755), 0);
  EXPECT_EQ(Run({"-NOASK"}), 0);
  EXPECT_EQ(folder.ReadFile("out/TAG.TXT"), "\r\n\r\n... Tag\r\n" + kAdvert);
}

TEST_F(TaglineBlockTest, AnExportFileThatCannotBeCreatedIsReported) {
  config::ConfigRecord record = TestConfig();
  record.ExportFileName = "NOWHERE\\T.TXT";
  WriteConfig(record);
  // A missing folder ends the run with 3, while a name taken by a pipe or a folder gives 5 in the
  // next test. Enter answers the error notice.
  EXPECT_EQ(Run({"-NOASK"}, {kEnter}), 3);
  EXPECT_TRUE(Showed("create"));
}

// A pipe or a folder is never written as the export file; "NUL" is a file
// of that name like any other.
TEST_F(TaglineBlockTest, TheExportFileIsAlwaysAPlainFile) {
  ASSERT_EQ(mkfifo("pipe", 0644), 0);
  ASSERT_EQ(mkdir("folder", 0755), 0);
  config::ConfigRecord record = TestConfig();
  // Opening a pipe for writing normally waits for a reader, so the run would hang here if it did
  // not refuse first. The configured capitals find the names in small letters.
  for (const char* name : {"PIPE", "FOLDER"}) {
    record.ExportFileName = name;
    WriteConfig(record);
    EXPECT_EQ(Run({"-NOASK"}, {kEnter}), 5) << name;
    EXPECT_TRUE(Showed("create")) << name;
  }
  struct stat info;
  // The pipe must still be there as a pipe: the refused run may neither delete it nor put a plain
  // file in its place.
  ASSERT_EQ(lstat("pipe", &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  record.ExportFileName = "NUL";
  WriteConfig(record);
  EXPECT_EQ(Run({"-NOASK"}), 0);
  EXPECT_EQ(folder.ReadFile("NUL"), "\r\n\r\n... Tag\r\n" + kAdvert);
}

TEST_F(TaglineBlockTest, TheExportFileIsWrittenInTheRunsTextCharset) {
  WriteDatabase({kAccented});
  struct Case {
    const char* lang;
    const char* variable;  // LORVANE_CHARSET
    std::vector<std::string> parameters;
    bool utf8;
  };
  // The -CHARSET parameter goes before LORVANE_CHARSET, and that goes before the locale. With none
  // of them naming UTF-8, the file is written in code page 437. The parameter is accepted in small
  // letters and as "utf-8" too.
  const Case cases[] = {
      {"C.UTF-8", nullptr, {"-NOASK"}, true},
      {"C", nullptr, {"-NOASK"}, false},
      {nullptr, nullptr, {"-NOASK"}, false},
      {"C", "UTF8", {"-NOASK"}, true},
      {"C.UTF-8", "CP437", {"-NOASK"}, false},
      {"C.UTF-8", "KOI8-R", {"-NOASK"}, true},  // a value naming no charset is passed over
      {"C", "CP437", {"-NOASK", "-charset:utf-8"}, true},
      {"C.UTF-8", "UTF8", {"-CHARSET:CP437", "-NOASK"}, false},
  };
  for (const Case& c : cases) {
    testing_support::ScopedEnvironment environment;
    environment.UseLocale(c.lang);
    if (c.variable != nullptr) environment.Set("LORVANE_CHARSET", c.variable);
    // Names the case in a failure message, with a dash for a variable that is not set.
    std::string shown = std::string(c.lang ? c.lang : "-") + " " + (c.variable ? c.variable : "-") + " " +
                        testing::PrintToString(c.parameters);
    EXPECT_EQ(Run(c.parameters), 0) << shown;
    EXPECT_EQ(folder.ReadFile("T"), "\r\n\r\n... " + (c.utf8 ? kAccentedUtf8 : kAccented) + "\r\n" + kAdvert)
        << shown;
  }
}

TEST_F(TaglineBlockTest, TheSignatureIsWrittenInTheCharsetOfTheExportFile) {
  std::string longUtf8;
  for (int i = 0; i < 100; ++i) longUtf8 += "\xC3\xA9";
  struct Case {
    std::string signature;
    const char* charset;
    std::string written;
  };
  // The signature's own charset is recognised from its bytes: \x82 alone is not valid UTF-8 and is
  // read as code page 437. A letter that code page lacks is replaced by a plain one, so the Polish
  // L becomes L. The limit of 80 counts characters, which are 160 bytes in UTF-8 and 80 bytes in
  // code page 437.
  const Case cases[] = {
      // Kept whole, "\u0141" and the arrow too; the byte order mark goes.
      {"\xEF\xBB\xBF\xC5\x81ukasz \xE2\x86\x92 ok\r\n", "UTF8", "\xC5\x81ukasz \xE2\x86\x92 ok\r\n"},
      {"Jos\x82\r\n", "UTF8", "Jos\xC3\xA9\r\n"},
      {"Jos\xC3\xA9 \xC5\x81ukasz\r\n", "CP437", "Jos\x82 Lukasz\r\n"},
      {"Jos\x82\r\n", "CP437", "Jos\x82\r\n"},
      {longUtf8 + "\r\n", "UTF8", longUtf8.substr(0, 160) + "\r\n"},  // 80 characters
      {longUtf8 + "\r\n", "CP437", std::string(80, '\x82') + "\r\n"},
  };
  for (const Case& c : cases) {
    folder.WriteFile("LORVANE.SIG", c.signature);
    EXPECT_EQ(Run({"-NOASK", std::string("-CHARSET:") + c.charset}), 0);
    EXPECT_EQ(folder.ReadFile("T"), c.written + "\r\n... Tag\r\n" + kAdvert)
        << testing::PrintToString(c.signature) << c.charset;
  }
}

TEST(TaglineLine, AMessageLineIsPaddedTo80CharactersOfItsCharset) {
  using platform::TextCharset;
  // With the four characters of "... " this makes 76, so even this tagline leaves four blanks of
  // padding.
  const std::string longest(72, '\x82');
  for (TextCharset charset : {TextCharset::Cp437, TextCharset::Utf8}) {
    for (const std::string& tagline : {kAccented, longest, std::string()}) {
      std::string line = driver::TaglineLine(tagline, true, charset);
      std::string text = platform::EncodeText("... " + tagline, charset);
      EXPECT_EQ(platform::CharacterCount(line, charset), 80u) << testing::PrintToString(tagline);
      // The tagline is held in code page 437, one byte for each character, so its size is its
      // width in both charsets. kAccented has 15 characters and gets 61 blanks, although its UTF-8
      // form takes 18 bytes.
      EXPECT_EQ(line, text + std::string(80 - 4 - tagline.size(), ' '));
      EXPECT_EQ(driver::TaglineLine(tagline, false, charset), text);
    }
  }
}

}  // namespace
}  // namespace driver_test
