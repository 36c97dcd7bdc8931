#include <filesystem>
#include <string>
#include <vector>

#include "console/screen.h"
#include "console/text.h"
#include "maintenance/sort_steps.h"
#include "tests/maintenance/maintenance_fixture.h"

namespace maintenance_test {
namespace {

using console::headless::Feed;
using Names = std::vector<std::string>;

class SortTest : public MaintenanceTest {
 protected:
  void SetUp() override {
    MaintenanceTest::SetUp();
    StageSorter();
  }

  bool Sort() {
    bool sortFailed = false;
    maintenance::SortDatabase(sortFailed);
    return !sortFailed;
  }

  // After every sort only the database and the sorter under its shipped
  // name are left.
  void ExpectTidyFolder() const {
    EXPECT_EQ(folder_.Names(), (Names{"LORVANE.OVR", "LORVANE.TLN"}));
  }
};

TEST_F(SortTest, SortsLiveRecordsIgnoringCase) {
  UseDatabase({Live("zebra crossing"), Deleted("apple pie"), Live("Banana split"), Live("apple"),
               Live("42 is the answer"), Live("[bracket] after letters")});
  ASSERT_TRUE(Sort());
  EXPECT_EQ(Texts(DatabaseBytes()),
            (Names{"42 is the answer", "apple", "Banana split", "zebra crossing", "[bracket] after letters"}));
  ExpectTidyFolder();
  EXPECT_NE(Screen().find("Due to the complexity and speed of this sort no percentage bar could be given..."),
            std::string::npos);
}

// Every record comes back as a new one: live, current format, fresh checksum
// (damaged ones mended), without trailing blanks.
TEST_F(SortTest, RebuildsEveryRecordAsANewOne) {
  UseDatabase({Live("trailing blanks   "), Corrupted("damaged text"), Live("last one"), Deleted("deleted last")});
  ASSERT_TRUE(Sort());
  std::vector<database::TaglineRecord> records = Records(DatabaseBytes());
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].Text, "damaged text");
  EXPECT_EQ(records[2].Text, "trailing blanks");
  for (const database::TaglineRecord& record : records) {
    EXPECT_EQ(database::StateOf(record), database::RecordState::Valid) << record.Text;
    EXPECT_EQ(record.Version, 2);
  }
  EXPECT_EQ(DatabaseBytes(), Join({Live("damaged text"), Live("last one"), Live("trailing blanks")}));
}

// The sorter gets the text of every record not marked deleted, damaged ones
// included, in file order, as CR LF lines.
TEST_F(SortTest, SorterInputHoldsTheTextsOfTheLiveRecords) {
  UseDatabase({Live("zeta"), Deleted("gone"), Corrupted("damaged"), Live(""), Live("alpha")});
  std::string input;
  maintenance::SetCheckpointHook([&](maintenance::Checkpoint point) {
    if (point == maintenance::Checkpoint::SortInputWritten) {
      input = folder_.ReadFile(maintenance::CurrentSorterFiles().input);
    }
  });
  ASSERT_TRUE(Sort());
  EXPECT_EQ(input, "zeta\r\ndamaged\r\n\r\nalpha\r\n");
}

TEST_F(SortTest, TextsDifferingOnlyInCaseBothRemainSideBySide) {
  UseDatabase({Live("Hello World"), Live("between"), Live("hello world"), Live("zzz")});
  ASSERT_TRUE(Sort());
  Names texts = Texts(DatabaseBytes());
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "between");
  EXPECT_EQ(console::UpCaseText(texts[1]), "HELLO WORLD");
  EXPECT_EQ(console::UpCaseText(texts[2]), "HELLO WORLD");
  EXPECT_NE(texts[1], texts[2]);
}

TEST_F(SortTest, OnlyDeletedRecordsLeaveAnEmptyDatabase) {
  UseDatabase({Deleted("one"), Deleted("two")});
  ASSERT_TRUE(Sort());
  EXPECT_EQ(DatabaseBytes(), "");
  EXPECT_EQ(database::State().RecordCount, 0);
  ExpectTidyFolder();
}

TEST_F(SortTest, LeavesTheDatabaseOpenAfterItsLastRecord) {
  UseDatabase({Live("b"), Live("a")});
  ASSERT_TRUE(Sort());
  database::DatabaseState& db = database::State();
  ASSERT_TRUE(db.DatabaseFile.IsOpen());
  EXPECT_EQ(db.RecordCount, 2);
  EXPECT_EQ(db.DatabaseFile.FilePos(), 2);
}

TEST_F(SortTest, SortsTwiceInOneRun) {
  UseDatabase({Live("b"), Live("a")});
  ASSERT_TRUE(Sort());
  ExpectTidyFolder();
  database::AppendText("0 first");
  ASSERT_TRUE(Sort());
  EXPECT_EQ(Texts(DatabaseBytes()), (Names{"0 first", "a", "b"}));
  ExpectTidyFolder();
}

TEST_F(SortTest, MissingSorterLeavesEverythingAsItWas) {
  std::filesystem::remove(std::filesystem::path(folder_.Path()) / "LORVANE.OVR");
  UseDatabase({Live("b"), Deleted("a")});
  std::string before = DatabaseBytes();
  Feed("x");
  EXPECT_FALSE(Sort());
  EXPECT_EQ(console::headless::RowTrimmed(1), "Lorvane requires the file LORVANE.OVR for sorting.");
  EXPECT_EQ(console::headless::RowTrimmed(2), "LORVANE.OVR should have came with LORVANE.EXE");
  EXPECT_EQ(console::headless::ForegroundAt(1, 1), console::kWhite);
  EXPECT_EQ(console::headless::PendingKeys(), 0u) << "the notice waits for a key";
  EXPECT_EQ(DatabaseBytes(), before);
  EXPECT_EQ(folder_.Names(), Names{"LORVANE.TLN"});
}

// A sorter that fails gives no output to trust: the database stays byte for
// byte, and the sort counts as failed so that the duplicate removal stops.
TEST_F(SortTest, FailingSorterLeavesTheDatabaseUnchanged) {
  std::filesystem::copy_file("/bin/false", std::filesystem::path(folder_.Path()) / "LORVANE.OVR",
                             std::filesystem::copy_options::overwrite_existing);
  UseDatabase({Live("b"), Deleted("a"), Corrupted("c")});
  std::string before = DatabaseBytes();
  Feed("x");
  EXPECT_FALSE(Sort());
  EXPECT_NE(Screen().find("The sort did not finish; the tagline database was not changed."),
            std::string::npos);
  EXPECT_EQ(DatabaseBytes(), before);
  ExpectTidyFolder();
  EXPECT_TRUE(database::State().DatabaseFile.IsOpen());
}

// The sorter merges an output file it finds into its result; one left by an
// interrupted sort must not bring old lines back.
TEST_F(SortTest, StaleSorterOutputIsNotMerged) {
  folder_.WriteFile("LORVTMP.2", "old line\r\n");
  UseDatabase({Live("new line")});
  ASSERT_TRUE(Sort());
  EXPECT_EQ(Texts(DatabaseBytes()), Names{"new line"});
}

// A text holding a line end or a Ctrl-Z must not split into two taglines
// or end the sorter's input early.
TEST_F(SortTest, LineBreakingCharactersStayInsideTheirTagline) {
  UseDatabase({Live("b with\x1A" "ctrl-z"), Live("a with\rcr and\nlf"), Live("c after them")});
  ASSERT_TRUE(Sort());
  EXPECT_EQ(Texts(DatabaseBytes()), (Names{"a with cr and lf", "b with ctrl-z", "c after them"}));
}

TEST_F(SortTest, FullDiskLeavesTheDatabaseAsItWas) {
  std::vector<std::string> records;
  for (int i = 0; i < 300; ++i) records.push_back(Live("tagline " + std::to_string(1000 - i)));
  UseDatabase(records);
  std::string before = DatabaseBytes();
  // The sorter's input fits (300 lines of 14 bytes), the new database does not.
  int code = ExitCodeInChild([this] { Sort(); }, 8000);
  EXPECT_EQ(code, 101);
  EXPECT_EQ(DatabaseBytes(), before);
  ExpectTidyFolder();
}

}  // namespace
}  // namespace maintenance_test
