/*
 * Scripted keys drive the text import and export, and the tests then compare the database bytes,
 * the files in the test folder and the screen with what should be there. Keys are queued with Feed
 * before the call, because the routine under test reads its file name and answers from that queue.
 * Both fixtures put a small known database in place first, and names are relative, so the test
 * folder has to be the current one. The database, the headless console and the run's charset are
 * shared state, which is why some tests close or reset them between steps.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "console/screen.h"
#include "platform/charset.h"
#include "platform/run_charset.h"
#include "tests/maintenance/maintenance_fixture.h"
#include "tests/support/environment.h"

namespace maintenance_test {
namespace {

using console::headless::Feed;
using console::kEscape;
using Names = std::vector<std::string>;

// "Café über naïve" as the database holds it, and in UTF-8.
const std::string kAccented = "Caf\x82 \x81" "ber na\x8Bve";
// The literal is split before "ber" because a hex escape takes every hex digit that follows:
// unsplit, b and e would become part of the escape.
const std::string kAccentedUtf8 = "Caf\xC3\xA9 \xC3\xBC" "ber na\xC3\xAFve";

// One record is already there, so each import also shows whether it appends or replaces.
class ImportTest : public MaintenanceTest {
 protected:
  void SetUp() override {
    MaintenanceTest::SetUp();
    UseDatabase({Live("existing")});
  }
};

// The two threes have different sources. The screen counts the lines of the file, the blank one
// included; RecordCount is the one old record plus the two lines that were not blank.
TEST_F(ImportTest, AppendsEveryLineThatIsNotBlank) {
  folder_.WriteFile("IN.TXT", "first\r\n\r\nthird\r\n");
  Feed("in.txt\r");
  maintenance::ImportTextFile();
  EXPECT_EQ(Texts(DatabaseBytes()), (Names{"existing", "first", "third"}));
  std::string screen = Screen();
  EXPECT_NE(screen.find("There are 3 taglines in IN.TXT"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Importing taglines:"), std::string::npos);
  EXPECT_NE(screen.find("100.00% Completed"), std::string::npos) << screen;
  EXPECT_EQ(database::State().RecordCount, 3);
  for (const database::TaglineRecord& record : Records(DatabaseBytes())) {
    EXPECT_EQ(database::StateOf(record), database::RecordState::Valid);
  }
}

// Five lines give four new records: 100 x's are cut to 72, leading blanks and the tab stay, and
// the line of two blanks has nothing left once its trailing blanks go, so it is skipped like an
// empty one.
TEST_F(ImportTest, LinesAreCutToTheFieldAndLoseTrailingBlanksOnly) {
  folder_.WriteFile("IN.TXT", std::string(100, 'x') + "\r\n  leading\r\ntrailing   \r\n\ttab kept\n  \r\n");
  Feed("IN.TXT\r");
  maintenance::ImportTextFile();
  EXPECT_EQ(Texts(DatabaseBytes()),
            (Names{"existing", std::string(72, 'x'), "  leading", "trailing", "\ttab kept"}));
}

// The file is stored in small letters and without a dot, while a name typed this way is shown in
// capitals with a closing dot, as MISSING. in the next test. The lookup has to bridge both
// differences.
TEST_F(ImportTest, NameWithoutDotNamesAFileWithoutExtension) {
  folder_.WriteFile("tags", "from a file without extension\r\n");
  Feed("tags\r");
  maintenance::ImportTextFile();
  EXPECT_EQ(Texts(DatabaseBytes()), (Names{"existing", "from a file without extension"}));
}

// One call takes all three answers: each refused name leads back to the prompt, and only Esc ends
// it. The folder listing shows that looking for a missing file did not create it.
TEST_F(ImportTest, AsksAgainForMissingOrInvalidNamesAndEscLeaves) {
  std::string before = DatabaseBytes();
  Feed(std::string("missing\r") + "a b\r" + kEscape);
  maintenance::ImportTextFile();
  std::string screen = Screen();
  EXPECT_NE(screen.find("MISSING. not found!"), std::string::npos) << screen;
  EXPECT_NE(screen.find("A B. not found!"), std::string::npos) << screen;
  EXPECT_NE(screen.find("A B. is an invalid file name!"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("There are"), std::string::npos);
  EXPECT_EQ(DatabaseBytes(), before);
  EXPECT_EQ(folder_.Names(), Names{"LORVANE.TLN"});
}

// A FIFO or a device would be read for ever (the link to /dev/zero is only
// ever opened for reading).
TEST_F(ImportTest, AFileThatIsNoRegularFileIsRefusedAndAskedForAgain) {
  // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so the
  // kind of file has to be found out without such an open.
  ASSERT_EQ(mkfifo("FIFO.TXT", 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", "ZERO.TXT"), 0);
  std::string before = DatabaseBytes();
  alarm(30);  // a refusal that no longer holds would read /dev/zero for ever
  Feed(std::string("fifo.txt\r") + "zero.txt\r" + kEscape);
  maintenance::ImportTextFile();
  // Cancels the pending alarm, whose signal would otherwise end the whole test process during a
  // later test.
  alarm(0);
  std::string screen = Screen();
  EXPECT_NE(screen.find("FIFO.TXT is not a regular file!"), std::string::npos) << screen;
  EXPECT_NE(screen.find("ZERO.TXT is not a regular file!"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("There are"), std::string::npos) << screen;
  EXPECT_EQ(DatabaseBytes(), before);
}

TEST_F(ImportTest, EmptyNameLeaves) {
  Feed("\r");
  maintenance::ImportTextFile();
  EXPECT_EQ(Texts(DatabaseBytes()), Names{"existing"});
  EXPECT_EQ(console::headless::RowTrimmed(1).substr(0, 20), "Text file to import:");
  EXPECT_EQ(console::headless::ForegroundAt(1, 1), console::kLightGreen);
}

TEST_F(ImportTest, Utf8LinesBecomeCodePage437Taglines) {
  // 80 accented letters are 160 bytes in UTF-8. The expected 72 letters come out only if the line
  // is converted before it is cut; a cut at 72 bytes first would leave 36.
  std::string accents;
  for (int i = 0; i < 80; ++i) accents += "\xC3\xA9";
  folder_.WriteFile("FORTUNE.TXT", "\xEF\xBB\xBF" + kAccentedUtf8 + "\n" +
                                       "s\xE2\x80\x99il vous pla\xC3\xAEt \xE2\x80\x94 1 \xE2\x82\xAC\n" +
                                       "typed: " + kAccented + "\r\n" + accents + "\n");
  Feed("fortune.txt\r");
  maintenance::ImportTextFile();
  EXPECT_EQ(Texts(DatabaseBytes()), (Names{"existing", kAccented, "s'il vous pla\x8Ct -- 1 EUR",
                                           "typed: " + kAccented, std::string(72, '\x82')}));
  for (const database::TaglineRecord& record : Records(DatabaseBytes())) {
    EXPECT_EQ(database::StateOf(record), database::RecordState::Valid);
  }
}

// One byte too few: ten lines need ten records of 77 bytes, which is 770.
int64_t FreeBytes() { return 769; }

TEST_F(ImportTest, RefusesWhenTheLinesWouldNotFit) {
  std::string lines;
  for (int i = 0; i < 10; ++i) lines += "line " + std::to_string(i) + "\r\n";
  folder_.WriteFile("IN.TXT", lines);
  maintenance::SetDiskFreeQuery(FreeBytes);
  std::string before = DatabaseBytes();
  // The x after Enter is the key for the notice, which waits for one.
  Feed("IN.TXT\rx");
  maintenance::ImportTextFile();
  std::string screen = Screen();
  EXPECT_NE(screen.find("Not enough disk space available on the current drive."), std::string::npos);
  EXPECT_NE(screen.find("Disk space available: 769\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("   Disk space needed: 770\n"), std::string::npos) << screen;
  EXPECT_EQ(DatabaseBytes(), before);
}

// A write that fails part way takes the database back to its own records,
// so no partial record is left at its end.
TEST_F(ImportTest, FullDiskLeavesTheDatabaseAsItWas) {
  std::string lines;
  for (int i = 0; i < 30; ++i) lines += "imported tagline " + std::to_string(i) + "\r\n";
  folder_.WriteFile("IN.TXT", lines);
  std::string before = DatabaseBytes();
  // The import is expected to end the program, so it runs in a child and the test reads the exit
  // code. The old record and 30 new ones would take 31 * 77 = 2387 bytes, well past the 1000 given
  // here.
  int code = ExitCodeInChild([] {
    Feed("IN.TXT\r");
    maintenance::ImportTextFile();
  }, 1000);
  EXPECT_EQ(code, 101);
  EXPECT_EQ(DatabaseBytes(), before);
}

// One record of each state, so an export that skipped or marked deleted or damaged records would
// show in the file.
class ExportTest : public MaintenanceTest {
 protected:
  void SetUp() override {
    MaintenanceTest::SetUp();
    UseDatabase({Live("live one"), Deleted("deleted one"), Corrupted("damaged one")});
  }
};

TEST_F(ExportTest, WritesEveryRecordDeletedAndDamagedToo) {
  Feed("out.txt\r");
  maintenance::ExportTextFile();
  EXPECT_EQ(folder_.ReadFile("OUT.TXT"), "live one\r\ndeleted one\r\ndamaged one\r\n");
  EXPECT_NE(Screen().find("Exporting taglines:"), std::string::npos);
  EXPECT_NE(Screen().find("100.00% Completed"), std::string::npos);
  // The position counts records, so 3 means that the export read through to the end.
  EXPECT_EQ(database::State().DatabaseFile.FilePos(), 3);
}

TEST_F(ExportTest, NameWithoutDotNamesAFileWithoutExtension) {
  Feed("out\r");
  maintenance::ExportTextFile();
  EXPECT_EQ(folder_.Names(), (Names{"LORVANE.TLN", "OUT"}));
}

// Enter appends (after the old text, without its closing Ctrl-Z); other
// keys are ignored until an answer comes.
TEST_F(ExportTest, EnterAppendsToAnExistingFile) {
  folder_.WriteFile("OUT.TXT", "old line\r\n\x1A");
  Feed("OUT.TXT\r");
  // The x and the Down key must neither answer the question nor end it; the Enter after them picks
  // Append.
  Feed(std::string("x") + console::headless::Key(console::kDown) + "\r");
  maintenance::ExportTextFile();
  EXPECT_EQ(folder_.ReadFile("OUT.TXT"), "old line\r\nlive one\r\ndeleted one\r\ndamaged one\r\n");
  EXPECT_NE(Screen().find("OUT.TXT already exists. [Append/Overwrite]? Append"), std::string::npos)
      << Screen();
}

TEST_F(ExportTest, OOverwritesAnExistingFile) {
  folder_.WriteFile("OUT.TXT", "old line\r\n");
  // The q is ignored, and a small o is taken as Overwrite.
  Feed("OUT.TXT\rqo");
  maintenance::ExportTextFile();
  EXPECT_EQ(folder_.ReadFile("OUT.TXT"), "live one\r\ndeleted one\r\ndamaged one\r\n");
  EXPECT_NE(Screen().find("OUT.TXT already exists. [Append/Overwrite]? Overwrite"), std::string::npos);
}

TEST_F(ExportTest, QuestionColours) {
  for (bool monochrome : {false, true}) {
    // A fresh console for each pass puts the prompt back on row 1 and the question on row 2.
    console::headless::Start();
    config::Config().Monochrome = monochrome;
    config::ApplyMonochromeSetting();
    folder_.WriteFile("OUT.TXT", "");
    Feed("OUT.TXT\ra");
    maintenance::ExportTextFile();
    int row = 2;  // the line after the prompt
    // The text checked here is 24 characters long, so the bracket is at column 25, the A at 26,
    // the slash at 32 and the O at 33. In monochrome the two key letters stay white and the rest
    // turns grey.
    ASSERT_EQ(console::headless::RowTrimmed(row).substr(0, 24), "OUT.TXT already exists. ") << Screen();
    int grey = console::kLightGrey;
    EXPECT_EQ(console::headless::ForegroundAt(1, row), monochrome ? grey : console::kLightCyan);
    EXPECT_EQ(console::headless::ForegroundAt(9, row), monochrome ? grey : console::kYellow);
    EXPECT_EQ(console::headless::ForegroundAt(25, row), monochrome ? grey : console::kLightGreen);
    EXPECT_EQ(console::headless::ForegroundAt(26, row), console::kWhite);  // A
    EXPECT_EQ(console::headless::ForegroundAt(32, row), monochrome ? grey : console::kLightCyan);
    EXPECT_EQ(console::headless::ForegroundAt(33, row), console::kWhite);  // O
  }
}

TEST_F(ExportTest, InvalidNameAsksAgainAndEscTouchesNothing) {
  // CON is a reserved DOS device name. It is refused even though the file system here would accept
  // it, and the listing below shows that no such file was made.
  Feed(std::string("CON\r") + kEscape);
  maintenance::ExportTextFile();
  EXPECT_NE(Screen().find("CON. is an invalid file name!"), std::string::npos) << Screen();
  EXPECT_EQ(folder_.Names(), Names{"LORVANE.TLN"});
}

TEST_F(ExportTest, TextIsWrittenInTheRunsTextCharset) {
  UseDatabase({Live(kAccented), Deleted("deleted " + kAccented)});
  struct Case {
    const char* lang;
    std::string written;
  } cases[] = {
      {"C.UTF-8", kAccentedUtf8 + "\r\ndeleted " + kAccentedUtf8 + "\r\n"},
      {"C", kAccented + "\r\ndeleted " + kAccented + "\r\n"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that each case's locale is undone before the next case sets its
    // own.
    testing_support::ScopedEnvironment environment;
    environment.UseLocale(c.lang);
    // With the file in place in both passes, the question is asked each time and the same keys
    // fit. Overwriting also keeps the old content from deciding the charset.
    folder_.WriteFile("OUT.TXT", "");
    Feed("OUT.TXT\ro");
    maintenance::ExportTextFile();
    EXPECT_EQ(folder_.ReadFile("OUT.TXT"), c.written) << c.lang;
  }
}

// An append keeps a file in the one charset it holds; a file of plain
// ASCII takes the run's.
TEST_F(ExportTest, AnAppendFollowsTheCharsetOfTheFile) {
  UseDatabase({Live(kAccented)});
  struct Case {
    std::string before;
    platform::TextCharset run;
    // In the first two cases the file and the run disagree and the file wins: a lone 0x82 is not
    // valid UTF-8, while C3 A9 is. In the last two only the run can decide.
    std::string added;
  } cases[] = {
      {"old \x82\r\n", platform::TextCharset::Utf8, kAccented},
      {"old \xC3\xA9\r\n", platform::TextCharset::Cp437, kAccentedUtf8},
      {"old\r\n", platform::TextCharset::Utf8, kAccentedUtf8},
      {"old\r\n", platform::TextCharset::Cp437, kAccented},
  };
  for (const Case& c : cases) {
    folder_.WriteFile("OUT.TXT", c.before);
    platform::SetRunTextCharset(c.run);
    Feed("OUT.TXT\ra");
    maintenance::ExportTextFile();
    EXPECT_EQ(folder_.ReadFile("OUT.TXT"), c.before + c.added + "\r\n") << testing::PrintToString(c.before);
  }
  // The setting outlives the test, so later tests would inherit the last case's charset.
  platform::ResetRunTextCharset();
}

// A database that earlier imports filled with raw UTF-8 bytes is mended by
// exporting it byte for byte (code page 437) and importing the file into an
// empty database: each line is judged by itself.
TEST_F(ExportTest, ExportAndImportAgainMendRawUtf8Records) {
  UseDatabase({Live(kAccentedUtf8), Live("typed " + kAccented), Live("plain")});
  // In code page 437 the stored bytes go out unchanged, so raw UTF-8 in a record becomes real
  // UTF-8 in the file, and the import can recognise it. A UTF-8 export would encode each of those
  // bytes as a character of its own.
  platform::SetRunTextCharset(platform::TextCharset::Cp437);
  Feed("MEND.TXT\r");
  maintenance::ExportTextFile();
  CloseDatabase();
  UseDatabase({});
  Feed("MEND.TXT\r");
  maintenance::ImportTextFile();
  EXPECT_EQ(Texts(DatabaseBytes()), (Names{kAccented, "typed " + kAccented, "plain"}));
  // Exported in UTF-8 instead, the raw bytes come back as the same raw bytes.
  platform::SetRunTextCharset(platform::TextCharset::Utf8);
  CloseDatabase();
  UseDatabase({Live(kAccentedUtf8)});
  Feed("UTF.TXT\r");
  maintenance::ExportTextFile();
  EXPECT_TRUE(platform::IsValidUtf8(folder_.ReadFile("UTF.TXT")));
  platform::ResetRunTextCharset();
}

TEST_F(ExportTest, FullDiskIsReported) {
  // The three lines take 10 + 13 + 13 = 36 bytes, more than the 20 given to the child.
  int code = ExitCodeInChild([] {
    Feed("OUT.TXT\r");
    maintenance::ExportTextFile();
  }, 20);
  EXPECT_EQ(code, 101);
}

}  // namespace
}  // namespace maintenance_test
