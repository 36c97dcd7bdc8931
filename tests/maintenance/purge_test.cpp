/*
 * Runs the purge of deleted taglines on small databases and checks the file bytes, the report on
 * the screen and what is left in the folder. Most tests go the same way: build records, write and
 * open them through the fixture, call PurgeDeleted, then compare the file with a joined list of
 * the records expected to survive. A stored record takes 77 bytes, and the sizes and limits in the
 * tests are worked out from that. The refusal and failure cases take a copy of the file first,
 * because there the database must come through byte for byte.
 */
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/screen.h"
#include "tests/maintenance/maintenance_fixture.h"

namespace maintenance_test {
namespace {

using console::headless::Feed;

class PurgeTest : public MaintenanceTest {};

// Gives distinct live records, numbered from 1, so index 10 holds "Tagline number 11". The
// database built from them is count * 77 bytes long.
std::vector<std::string> Numbered(int count) {
  std::vector<std::string> records;
  for (int i = 1; i <= count; ++i) records.push_back(Live("Tagline number " + std::to_string(i)));
  return records;
}

TEST_F(PurgeTest, RefusesFewerThanThreeRecords) {
  // Both records are marked deleted, so the limit is shown to count stored records, not the ones
  // that a purge would remove or keep.
  UseDatabase({Deleted("one"), Deleted("two")});
  std::string before = DatabaseBytes();
  Feed("x");
  maintenance::PurgeDeleted(true);
  EXPECT_NE(Screen().find("You must have more than 2 taglines to do this operation."),
            std::string::npos);
  EXPECT_EQ(DatabaseBytes(), before);
  // The x fed before the call must have been used up by the wait; a refusal that returned at once
  // would leave it pending.
  EXPECT_EQ(console::headless::PendingKeys(), 0u) << "the refusal waits for a key";
}

TEST_F(PurgeTest, ThreeDeletedRecordsLeaveAnEmptyDatabase) {
  // Three is the smallest count the purge accepts. The 7 shows that a Deleted byte other than 1
  // also marks a record as deleted.
  UseDatabase({Deleted("one"), Deleted("two", 7), Deleted("three")});
  maintenance::PurgeDeleted(false);
  EXPECT_EQ(DatabaseBytes(), "");
  std::string screen = Screen();
  // 3 * 77 = 231 bytes before, and nothing is kept.
  EXPECT_NE(screen.find("Initial tagline file size: 231 bytes"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Current tagline file size: 0 bytes"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Number of taglines deleted: 3"), std::string::npos) << screen;
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"LORVANE.TLN"}) << "no temporary file is left";
}

// Damaged records go like deleted ones; kept ones are copied byte for byte,
// whatever their unused text bytes hold.
TEST_F(PurgeTest, DropsDeletedAndDamagedRecordsAndCopiesTheRestUnchanged) {
  std::string oddTail = Live("kept with leftovers");
  // Text starts at byte 2 of a record, so this changes text byte 30, well past the 19 characters
  // in use. The record still counts as intact, and the Q must be in the result: rebuilding the
  // record from its text would lose it.
  oddTail[2 + 30] = 'Q';
  std::string longLength = Live("length byte out of range");
  // Byte 1 is the length of the text. A record is 77 bytes, so 80 cannot fit, and the record is
  // dropped as damaged although its Deleted byte is not set.
  longLength[1] = 80;
  UseDatabase({Live("first"), Corrupted("altered outside"), oddTail, Deleted("gone"),
               Corrupted("altered and deleted", 1), longLength, Live("last")});
  maintenance::PurgeDeleted(false);
  EXPECT_EQ(DatabaseBytes(), Join({Live("first"), oddTail, Live("last")}));
  std::string screen = Screen();
  EXPECT_NE(screen.find("  Total number of taglines: 7"), std::string::npos) << screen;
  // Four go: the altered one, the deleted one, the one that is both, which counts once, and the
  // one with the bad length. The three left make 3 * 77 = 231 bytes.
  EXPECT_NE(screen.find("Number of taglines deleted: 4"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Current tagline file size: 231 bytes"), std::string::npos) << screen;
}

TEST_F(PurgeTest, LeavesTheDatabaseOpenAtItsFirstRecord) {
  UseDatabase({Live("a"), Deleted("b"), Live("c")});
  maintenance::PurgeDeleted(false);
  database::DatabaseState& db = database::State();
  ASSERT_TRUE(db.DatabaseFile.IsOpen());
  // The record count has to follow the new file. Position 0 matters to callers that read on
  // without seeking, as ReadNextRecord does just below.
  EXPECT_EQ(db.RecordCount, 2);
  EXPECT_EQ(db.DatabaseFile.FilePos(), 0);
  database::ReadNextRecord();
  EXPECT_EQ(db.RecordBuffer.Text, "a");
}

TEST_F(PurgeTest, SizesAboveAThousandBytesHaveCommas) {
  std::vector<std::string> records = Numbered(100);
  // One record of 100 goes: 7,700 - 77 = 7,623 bytes, so both sizes need a comma.
  records[10] = Deleted("old");
  UseDatabase(records);
  maintenance::PurgeDeleted(false);
  std::string screen = Screen();
  EXPECT_NE(screen.find("Initial tagline file size: 7,700 bytes"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Current tagline file size: 7,623 bytes"), std::string::npos) << screen;
}

TEST_F(PurgeTest, ScreenColours) {
  UseDatabase({Live("a"), Deleted("b"), Live("c")});
  maintenance::PurgeDeleted(false);
  int row = 3;  // two line breaks from the top
  // The label is 27 characters long with its final space, hence the cut before whatever follows it
  // on the row.
  EXPECT_EQ(console::headless::RowTrimmed(row).substr(0, 27), "Removing deleted taglines: ");
  EXPECT_EQ(console::headless::ForegroundAt(1, row), console::kLightGreen);
  EXPECT_EQ(console::headless::ForegroundAt(1, row + 2), console::kYellow);
  EXPECT_EQ(console::headless::ForegroundAt(29, row + 2), console::kLightCyan);
  std::string sizes = console::headless::RowTrimmed(row + 5);
  EXPECT_EQ(sizes, "Initial tagline file size: 231 bytes");
  // Positions are column, then row, both from 1. "Initial tagline file size: " fills columns 1 to
  // 27, so column 28 is the first digit of 231 and column 33 lies inside "bytes".
  EXPECT_EQ(console::headless::ForegroundAt(28, row + 5), console::kLightCyan);
  EXPECT_EQ(console::headless::ForegroundAt(33, row + 5), console::kWhite);
}

TEST_F(PurgeTest, MonochromeLabelIsLightGrey) {
  config::Config().Monochrome = true;
  // The changed setting is applied before the purge draws anything. The label checked below is the
  // one that is light green in colour.
  config::ApplyMonochromeSetting();
  UseDatabase({Live("a"), Deleted("b"), Live("c")});
  maintenance::PurgeDeleted(false);
  EXPECT_EQ(console::headless::ForegroundAt(1, 3), console::kLightGrey);
}

// Stands in for the free space of the drive. The fixture resets the query around each test but not
// this number, so a test that installs FreeBytes sets it first.
int64_t freeBytes = 0;
int64_t FreeBytes() { return freeBytes; }

TEST_F(PurgeTest, RunsWithExactlyTheSpaceOfACopy) {
  // The need is the size of the whole old database, 231 bytes, not the 154 bytes of the two
  // records kept. Equality is enough.
  freeBytes = 3 * 77;
  maintenance::SetDiskFreeQuery(FreeBytes);
  UseDatabase({Live("a"), Deleted("b"), Live("c")});
  maintenance::PurgeDeleted(false);
  EXPECT_EQ(DatabaseBytes(), Join({Live("a"), Live("c")}));
}

TEST_F(PurgeTest, RefusesWhenACopyWouldNotFit) {
  // One byte less than the 100 * 77 = 7,700 needed, which together with the test above fixes the
  // limit exactly.
  freeBytes = 7699;
  maintenance::SetDiskFreeQuery(FreeBytes);
  UseDatabase(Numbered(100));
  std::string before = DatabaseBytes();
  Feed("x");
  maintenance::PurgeDeleted(false);
  std::string screen = Screen();
  EXPECT_NE(screen.find("Not enough disk space available on the current drive."), std::string::npos);
  EXPECT_NE(screen.find("Disk space available: 7,699 bytes"), std::string::npos) << screen;
  EXPECT_NE(screen.find("   Disk space needed: 7,700 bytes"), std::string::npos) << screen;
  EXPECT_EQ(DatabaseBytes(), before);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"LORVANE.TLN"});
}

// The copy is made beside the database, so the rename stays in its folder.
TEST_F(PurgeTest, DatabaseInAnotherFolder) {
  std::filesystem::create_directory(std::filesystem::path(folder_.Path()) / "tags");
  folder_.WriteFile("tags/mine.tln", Join({Live("a"), Deleted("b"), Live("c")}));
  // The name is given with a backslash and in capitals, while the folder and file on disk are in
  // lower case, so the purge has to work on the resolved path.
  database::SetDatabaseFileName("TAGS\\MINE.TLN");
  OpenDatabaseFile();
  maintenance::PurgeDeleted(false);
  EXPECT_EQ(DatabaseBytes("tags/mine.tln"), Join({Live("a"), Live("c")}));
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"tags"});
  EXPECT_FALSE(folder_.Exists("tags/$$TEMP$$.TLN"));
  EXPECT_TRUE(database::State().DatabaseFile.IsOpen());
}

// A database reached through a symlink is purged where the link leads, and
// the link stays.
TEST_F(PurgeTest, ASymlinkedDatabaseIsPurgedAtItsTarget) {
  std::filesystem::create_directory(std::filesystem::path(folder_.Path()) / "tags");
  folder_.WriteFile("tags/mine.tln", Join({Live("a"), Deleted("b"), Live("c")}));
  ASSERT_EQ(symlink("tags/mine.tln", "LORVANE.TLN"), 0);
  database::SetDatabaseFileName("LORVANE.TLN");
  OpenDatabaseFile();
  maintenance::PurgeDeleted(false);
  EXPECT_EQ(DatabaseBytes("tags/mine.tln"), Join({Live("a"), Live("c")}));
  // A rename onto the name of the link would put a regular file in its place and leave the target
  // unpurged; this and the check of the target rule that out.
  EXPECT_EQ(std::filesystem::read_symlink("LORVANE.TLN"), "tags/mine.tln");
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"LORVANE.TLN", "tags"}));
  EXPECT_FALSE(folder_.Exists("tags/$$TEMP$$.TLN"));
}

// The copy cannot be written completely: the run ends with the write error,
// the database keeps every record and no partial copy is left behind.
TEST_F(PurgeTest, FullDiskLeavesTheDatabaseAsItWas) {
  std::vector<std::string> records = Numbered(400);
  records[0] = Deleted("old");
  UseDatabase(records);
  std::string before = DatabaseBytes();
  // The limit holds per file and only in the child, so the parent can write the 30,800 byte
  // database beforehand. The 399 kept records need 30,723 bytes, so the copy hits the limit of
  // 10,000 partway. The child works on the same folder, which lets the parent check what it left.
  int code = ExitCodeInChild([] { maintenance::PurgeDeleted(false); }, 10000);
  EXPECT_EQ(code, 101);
  EXPECT_EQ(DatabaseBytes(), before);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"LORVANE.TLN"});
}

// A database the user protected is not replaced: the report names the
// replacement and the refused rename, and the database keeps its records.
TEST_F(PurgeTest, ReadOnlyDatabaseIsReportedAndKept) {
  UseDatabase({Live("a"), Deleted("b"), Live("c")});
  std::string before = DatabaseBytes();
  // Protected only after it was opened, so the purge starts normally and meets the refusal at the
  // replacement. POSIX rename looks at the permissions of the folder, not of the target file, so
  // the refusal cannot come from the rename call alone.
  std::filesystem::permissions(std::filesystem::path(folder_.Path()) / "LORVANE.TLN",
                               std::filesystem::perms::owner_read);
  // Runs in this process, not in a forked child, because the message is read from the screen
  // afterwards.
  std::optional<int> code = testing_support::ExitCodeOf([] { maintenance::PurgeDeleted(false); });
  EXPECT_EQ(code, 5);
  EXPECT_NE(Screen().find("I discovered the below error while trying to rename $$TEMP$$.TLN:"),
            std::string::npos) << Screen();
  EXPECT_NE(Screen().find("File access denied"), std::string::npos);
  EXPECT_EQ(DatabaseBytes(), before);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"LORVANE.TLN"});
}

}  // namespace
}  // namespace maintenance_test
