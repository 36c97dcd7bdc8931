/*
 * These tests open the tagline database, or have it created, and check what the user sees and what
 * ends up on disk. The fixture's folder is the working directory, so a test places a file, a
 * folder or nothing under the database name and then calls the code. Keys are queued before the
 * call, because the prompts read them while it runs. ExitCodeOf gives nullopt when the call
 * returns and the exit code when it ends the program. Where file contents matter after a creation,
 * the database is closed or opened successfully first, then read back from the folder.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include "console/console.h"
#include "console/headless.h"
#include "console/screen.h"
#include "database/database.h"
#include "tests/database/database_fixture.h"

namespace database_test {
namespace {

using console::headless::Feed;
using console::headless::RowTrimmed;
using database::State;
using testing_support::ExitCodeOf;

class OpenDatabaseTest : public DatabaseTest {
 protected:
  // The row holding text, or 0.
  int RowOf(const std::string& text) const {
    // Screen rows count from 1, which leaves 0 free to mean "not found". The topmost match wins.
    for (int row = 1; row <= console::kRows; ++row)
      if (RowTrimmed(row).find(text) != std::string::npos) return row;
    return 0;
  }
  bool Shows(const std::string& text) const { return RowOf(text) != 0; }
};

TEST_F(OpenDatabaseTest, NewDatabaseHoldsTheFiveDefaults) {
  database::CreateDefaultDatabase("NEW.TLN");
  ASSERT_EQ(State().DatabaseFile.Close(), 0);
  std::string file = folder_.ReadFile("NEW.TLN");
  // Five records of 77 bytes each make 385.
  ASSERT_EQ(file.size(), 385u);
  for (int n = 0; n < 5; ++n) {
    database::TaglineRecord record = RecordAt(file, n);
    EXPECT_EQ(record.Text, database::kDefaultTaglines[n]);
    EXPECT_EQ(record.Version, 2);
    EXPECT_EQ(database::StateOf(record), database::RecordState::Valid);
  }
  // The third tagline, byte by byte.
  std::string expected(77, '\0');
  const std::string text = "I multitask ... I read in the bathroom.";
  // Byte 0 is the format, byte 1 the text length (39 here), the text starts at byte 2, and bytes
  // 74 and 75 hold the checksum, low byte first. Bytes 41 to 73 and the deleted byte 76 stay zero
  // from the fill above.
  expected[0] = 2;
  expected[1] = 39;
  expected.replace(2, text.size(), text);
  uint16_t sum = database::TaglineChecksum(text);
  expected[74] = static_cast<char>(sum & 0xFF);
  expected[75] = static_cast<char>(sum >> 8);
  // The third record is number 2, so it starts at byte 2 * 77 = 154.
  EXPECT_EQ(file.substr(2 * 77, 77), expected);
  EXPECT_EQ(RowTrimmed(1), "\xFE Creating tagline database and adding 5 taglines to it.");
  EXPECT_EQ(console::headless::ForegroundAt(1, 1), console::kLightRed);
  EXPECT_EQ(console::headless::ForegroundAt(3, 1), console::kYellow);
}

TEST_F(OpenDatabaseTest, CreateOverwritesWhateverWasThere) {
  // The old file is longer than the 385 bytes of a new database. Writing over its start without
  // cutting it would leave 1000 bytes.
  folder_.WriteFile("NEW.TLN", std::string(1000, 'z'));
  database::CreateDefaultDatabase("NEW.TLN");
  ASSERT_EQ(State().DatabaseFile.Close(), 0);
  EXPECT_EQ(folder_.ReadFile("NEW.TLN").size(), 385u);
}

TEST_F(OpenDatabaseTest, MissingDatabaseCreatedOnYes) {
  Feed("y");
  EXPECT_EQ(ExitCodeOf(database::OpenDatabase), std::nullopt);
  EXPECT_TRUE(State().DatabaseFile.IsOpen());
  EXPECT_EQ(State().RecordCount, 5);
  EXPECT_EQ(folder_.ReadFile("LORVANE.TLN").size(), 385u);
  // The question's row is looked up, and the prompt is then checked two rows below it, so the test
  // does not depend on how many lines were printed earlier.
  int asked = RowOf("Can't find the tagline database of \"LORVANE.TLN\"");
  ASSERT_NE(asked, 0) << ScreenText();
  EXPECT_EQ(console::headless::ForegroundAt(1, asked), console::kLightGreen);
  EXPECT_EQ(RowTrimmed(asked + 2).rfind("Create new database: ", 0), 0u) << ScreenText();
  EXPECT_EQ(console::headless::ForegroundAt(1, asked + 2), console::kYellow);
  EXPECT_TRUE(Shows("\xFE Restarting Lorvane")) << ScreenText();
  // The buffer holds record 0 after the format test.
  EXPECT_EQ(State().RecordBuffer.Text, database::kDefaultTaglines[0]);
}

TEST_F(OpenDatabaseTest, RefusedCreationEndsWithCode1AndNoFile) {
  // Escape (0x1b) counts as a refusal, just like "n".
  for (const char* answer : {"n", "\x1b"}) {
    // Without a fresh console, the text left by the first answer could satisfy the checks for the
    // second.
    console::headless::Start();
    Feed(answer);
    Feed("x");  // for "Press a key..."
    EXPECT_EQ(ExitCodeOf(database::OpenDatabase), 1) << answer;
    EXPECT_FALSE(folder_.Exists("LORVANE.TLN"));
    EXPECT_TRUE(Shows("Lorvane requires a tagline database to operate.")) << ScreenText();
    EXPECT_TRUE(Shows("Press a key...")) << ScreenText();
    // Both queued keys must be used up, one by the question and one by the closing wait. A
    // leftover key would mean that one of them was skipped.
    EXPECT_EQ(console::headless::PendingKeys(), 0u);
  }
}

TEST_F(OpenDatabaseTest, FileNoticesEndWithCode1) {
  struct Case {
    database::OpenFailure kind;
    const char* text;
  } cases[] = {
      {database::OpenFailure::FileNotFound, "Can't find the file \"MSG.TXT\""},
      {database::OpenFailure::TooManyOpenFiles, "Too many open files to open \"MSG.TXT\""},
      {database::OpenFailure::NotAMessageFile,
       "Not a message file: \"MSG.TXT\" is a device, a pipe or a folder"},
  };
  for (const Case& c : cases) {
    console::headless::Start();
    // No key is fed for these notices. Each is a single line, which leaves the cursor on row 2.
    EXPECT_EQ(ExitCodeOf([&] { database::ReportOpenFailure(c.kind, "MSG.TXT"); }), 1);
    EXPECT_EQ(RowTrimmed(1), c.text);
    EXPECT_EQ(console::headless::ForegroundAt(1, 1), console::kLightGreen);
    EXPECT_EQ(console::WhereY(), 2);
  }
}

TEST_F(OpenDatabaseTest, NoFileHandlesLeftIsTheTooManyFilesNotice) {
  folder_.WriteFile("LORVANE.TLN", StoredRecord("abc"));
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  // The system hands out the lowest free handle, so the probe finds the first unused number. If it
  // is 5, handles 0 to 4 are taken, and a limit of 5 allows only numbers below 5, so the next open
  // must fail.
  int probe = open("/dev/null", O_RDONLY);
  ASSERT_GE(probe, 0);
  close(probe);
  rlimit tight = saved;
  tight.rlim_cur = static_cast<rlim_t>(probe);  // every lower handle is in use
  std::optional<int> code;
  if (setrlimit(RLIMIT_NOFILE, &tight) == 0) {
    code = ExitCodeOf(database::OpenDatabase);
    // The limit is lifted before anything is checked, since later file access in this process
    // needs handles too.
    setrlimit(RLIMIT_NOFILE, &saved);
  } else {
    GTEST_SKIP() << "cannot lower the handle limit";
  }
  EXPECT_EQ(code, 1);
  EXPECT_EQ(RowTrimmed(1), "Too many open files to open \"LORVANE.TLN\"");
}

// Other failures of the open are I/O errors: the report names "open", and the
// code is the exit code. A database that cannot be written is one of them; it
// is not quietly opened for reading. A folder or a pipe is never a database
// (a pipe opened for writing would wait for ever at the first read).
TEST_F(OpenDatabaseTest, OtherOpenFailuresAreReported) {
  // The unary plus turns each lambda into a plain function pointer. Two lambdas have different
  // types, and the braced list needs one common type.
  for (auto make : {+[] { return mkdir("LORVANE.TLN", 0755); }, +[] { return mkfifo("LORVANE.TLN", 0644); }}) {
    console::headless::Start();
    ASSERT_EQ(make(), 0);
    Feed("x");
    EXPECT_EQ(ExitCodeOf(database::OpenDatabase), 5);
    EXPECT_TRUE(Shows("I discovered the below error while trying to open LORVANE.TLN:"))
        << ScreenText();
    EXPECT_TRUE(Shows("File access denied")) << ScreenText();
    // remove() deletes an empty folder as well as a pipe. The name must be free again, or mkfifo
    // would fail in the second pass.
    ASSERT_EQ(remove("LORVANE.TLN"), 0);
  }
}

TEST_F(OpenDatabaseTest, ReadOnlyDatabaseIsAnOpenFailure) {
  folder_.WriteFile("LORVANE.TLN", StoredRecord("abc"));
  ASSERT_EQ(chmod("LORVANE.TLN", 0444), 0);
  // A privileged user can write despite mode 0444. The open would then succeed and there would be
  // no failure to observe.
  if (access("LORVANE.TLN", W_OK) == 0) GTEST_SKIP() << "running with rights that ignore modes";
  Feed("x");
  EXPECT_EQ(ExitCodeOf(database::OpenDatabase), 5);
  EXPECT_TRUE(Shows("I discovered the below error while trying to open LORVANE.TLN:"));
}

}  // namespace
}  // namespace database_test
