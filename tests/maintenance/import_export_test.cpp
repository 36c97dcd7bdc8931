#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "console/screen.h"
#include "tests/maintenance/maintenance_fixture.h"

namespace maintenance_test {
namespace {

using console::headless::Feed;
using Names = std::vector<std::string>;

constexpr char kEsc = 27;

class ImportTest : public MaintenanceTest {
 protected:
  void SetUp() override {
    MaintenanceTest::SetUp();
    UseDatabase({Live("existing")});
  }
};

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

TEST_F(ImportTest, LinesAreCutToTheFieldAndLoseTrailingBlanksOnly) {
  folder_.WriteFile("IN.TXT", std::string(100, 'x') + "\r\n  leading\r\ntrailing   \r\n\ttab kept\n  \r\n");
  Feed("IN.TXT\r");
  maintenance::ImportTextFile();
  EXPECT_EQ(Texts(DatabaseBytes()),
            (Names{"existing", std::string(72, 'x'), "  leading", "trailing", "\ttab kept"}));
}

TEST_F(ImportTest, NameWithoutDotNamesAFileWithoutExtension) {
  folder_.WriteFile("tags", "from a file without extension\r\n");
  Feed("tags\r");
  maintenance::ImportTextFile();
  EXPECT_EQ(Texts(DatabaseBytes()), (Names{"existing", "from a file without extension"}));
}

TEST_F(ImportTest, AsksAgainForMissingOrInvalidNamesAndEscLeaves) {
  std::string before = DatabaseBytes();
  Feed(std::string("missing\r") + "a b\r" + kEsc);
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
  ASSERT_EQ(mkfifo("FIFO.TXT", 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", "ZERO.TXT"), 0);
  std::string before = DatabaseBytes();
  alarm(30);  // a refusal that no longer holds would read /dev/zero for ever
  Feed(std::string("fifo.txt\r") + "zero.txt\r" + kEsc);
  maintenance::ImportTextFile();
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

int64_t FreeBytes() { return 769; }

TEST_F(ImportTest, RefusesWhenTheLinesWouldNotFit) {
  std::string lines;
  for (int i = 0; i < 10; ++i) lines += "line " + std::to_string(i) + "\r\n";
  folder_.WriteFile("IN.TXT", lines);
  maintenance::SetDiskFreeQuery(FreeBytes);
  std::string before = DatabaseBytes();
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
  int code = ExitCodeInChild([] {
    Feed("IN.TXT\r");
    maintenance::ImportTextFile();
  }, 1000);
  EXPECT_EQ(code, 101);
  EXPECT_EQ(DatabaseBytes(), before);
}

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
  Feed(std::string("x") + console::headless::Key(console::headless::kDown) + "\r");
  maintenance::ExportTextFile();
  EXPECT_EQ(folder_.ReadFile("OUT.TXT"), "old line\r\nlive one\r\ndeleted one\r\ndamaged one\r\n");
  EXPECT_NE(Screen().find("OUT.TXT already exists. [Append/Overwrite]? Append"), std::string::npos)
      << Screen();
}

TEST_F(ExportTest, OOverwritesAnExistingFile) {
  folder_.WriteFile("OUT.TXT", "old line\r\n");
  Feed("OUT.TXT\rqo");
  maintenance::ExportTextFile();
  EXPECT_EQ(folder_.ReadFile("OUT.TXT"), "live one\r\ndeleted one\r\ndamaged one\r\n");
  EXPECT_NE(Screen().find("OUT.TXT already exists. [Append/Overwrite]? Overwrite"), std::string::npos);
}

TEST_F(ExportTest, QuestionColours) {
  for (bool monochrome : {false, true}) {
    console::headless::Start();
    config::Config().Monochrome = monochrome;
    folder_.WriteFile("OUT.TXT", "");
    Feed("OUT.TXT\ra");
    maintenance::ExportTextFile();
    int row = 2;  // the line after the prompt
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
  Feed(std::string("CON\r") + kEsc);
  maintenance::ExportTextFile();
  EXPECT_NE(Screen().find("CON. is an invalid file name!"), std::string::npos) << Screen();
  EXPECT_EQ(folder_.Names(), Names{"LORVANE.TLN"});
}

TEST_F(ExportTest, FullDiskIsReported) {
  int code = ExitCodeInChild([] {
    Feed("OUT.TXT\r");
    maintenance::ExportTextFile();
  }, 20);
  EXPECT_EQ(code, 101);
}

}  // namespace
}  // namespace maintenance_test
