/*
 * Checks duplicate removal as a chain of three steps: the external sorter orders the database, a
 * search marks repeats among neighbours, and the purge drops the marked records. The tests cover
 * what counts as equal with fuzzy matching on and off, and how the chain ends early when the
 * sorter fails, a key is pressed or too few records remain for the purge. Since the sort comes
 * first, expected texts are listed in sorted order, not in the order they were stored.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/text.h"
#include "tests/maintenance/maintenance_fixture.h"

namespace maintenance_test {
namespace {

using console::headless::Feed;
using Names = std::vector<std::string>;

// Puts the sorter in the folder for each test, since nothing is searched without it. Tests of a
// missing or failing sorter remove or overwrite this copy.
class RemoveDuplicatesTest : public MaintenanceTest {
 protected:
  void SetUp() override {
    MaintenanceTest::SetUp();
    StageSorter();
  }
};

// The five texts share one fuzzy key; with nothing sorting between them
// they collapse to the first of them in sorted order.
TEST_F(RemoveDuplicatesTest, FuzzyCollapsesPunctuationVariants) {
  UseDatabase({Live("He's dead Jim.  I got his wallet you get his phaser."),
               Live("Another tagline"),
               Live("He's dead Jim!  I got his wallet, you get his phaser..."),
               Live("He's dead Jim, I got his wallet you get his phaser."),
               Live("He's dead Jim!  I got his wallet you get his phaser!"),
               Live("He's dead Jim!!!  I got his wallet you get his phaser."),
               Live("Zulu time")});
  maintenance::RemoveDuplicates(false);
  // The survivor sorts first because a space comes before both "!" and ",": "Jim!  I" precedes
  // "Jim!!!", and "wallet you" precedes "wallet, you". Five variants less one survivor gives the 4
  // deleted.
  EXPECT_EQ(Texts(DatabaseBytes()),
            (Names{"Another tagline", "He's dead Jim!  I got his wallet you get his phaser!", "Zulu time"}));
  EXPECT_NE(Screen().find("Number of taglines deleted: 4"), std::string::npos) << Screen();
}

// Only neighbours in sorted order are compared.
TEST_F(RemoveDuplicatesTest, EqualKeysWithAnotherKeyBetweenBothSurvive) {
  // "Hello-world" and "Hello world" share a key, but space, comma and hyphen sort in that order,
  // which puts "Hello, again" between them.
  UseDatabase({Live("Hello-world"), Live("Hello, again"), Live("Hello world"), Live("another")});
  maintenance::RemoveDuplicates(false);
  EXPECT_EQ(Texts(DatabaseBytes()), (Names{"another", "Hello world", "Hello, again", "Hello-world"}));
}

TEST_F(RemoveDuplicatesTest, WithoutFuzzyOnlyCaseIsIgnored) {
  config::Config().FuzzyDuplicates = false;
  UseDatabase({Live("Case only"), Live("CASE ONLY"), Live("case only"), Live("Full stop"),
               Live("Full stop."), Live("zz")});
  maintenance::RemoveDuplicates(false);
  Names texts = Texts(DatabaseBytes());
  ASSERT_EQ(texts.size(), 4u) << Screen();
  // The three spellings are equal when case is ignored, so the test leaves open which of them
  // survives and compares it in capitals. "Full stop." stays because its full stop counts once
  // fuzzy matching is off.
  EXPECT_EQ(console::UpCaseText(texts[0]), "CASE ONLY");
  EXPECT_EQ(Names(texts.begin() + 1, texts.end()), (Names{"Full stop", "Full stop.", "zz"}));
}

// Stopped at its first run, the search leaves its screen as it drew it.
TEST_F(RemoveDuplicatesTest, HeaderAndSearchLine) {
  for (bool fuzzy : {true, false}) {
    console::headless::Start();
    config::Config().FuzzyDuplicates = fuzzy;
    UseDatabase({Live("a"), Live("b")});
    // The key fed here ends the search before the purge, which would refuse two records and write
    // its message to the same screen.
    maintenance::SetCheckpointHook([](maintenance::Checkpoint point) {
      if (point == maintenance::Checkpoint::DuplicateRun) Feed("k");
    });
    maintenance::RemoveDuplicates(false);
    EXPECT_EQ(console::headless::RowTrimmed(1),
              std::string("Fuzzy Logic Duplication Removal Routine: ") + (fuzzy ? "Enabled" : "Disabled"));
    EXPECT_EQ(console::headless::ForegroundAt(1, 1), console::kYellow);
    // The caption takes 41 columns with its final space, so column 42 is the first letter of
    // Enabled or Disabled.
    EXPECT_EQ(console::headless::ForegroundAt(42, 1), console::kLightCyan);
    EXPECT_EQ(console::headless::RowTrimmed(7), "Press any key to abort.");
    EXPECT_EQ(console::headless::ForegroundAt(1, 7), console::kYellow);
    EXPECT_EQ(console::headless::RowTrimmed(9).substr(0, 34), "Searching for duplicate taglines: ") << Screen();
    EXPECT_EQ(console::headless::ForegroundAt(1, 9), console::kLightGreen);
  }
}

// A key stops the search: the marks made so far stay in the file, nothing
// is purged, and the key is left for the caller.
TEST_F(RemoveDuplicatesTest, KeyAbortsKeepingMarksWithoutPurge) {
  // Already in sorted order, so the flags below line up with this list. The digits do not count in
  // the fuzzy key, which makes three groups: a, b and c.
  UseDatabase({Live("a 1"), Live("a 2"), Live("a 3"), Live("b 1"), Live("b 2"), Live("c 1"), Live("c 2")});
  int runs = 0;
  maintenance::SetCheckpointHook([&runs](maintenance::Checkpoint point) {
    // The second run is the b group. Its key arrives before "b 2" is marked, so only "a 2" and "a
    // 3" carry a mark.
    if (point == maintenance::Checkpoint::DuplicateRun && ++runs == 2) Feed("k");
  });
  maintenance::RemoveDuplicates(false);
  std::vector<database::TaglineRecord> records = Records(DatabaseBytes());
  ASSERT_EQ(records.size(), 7u) << "not purged";
  std::vector<int> deleted;
  for (const database::TaglineRecord& record : records) deleted.push_back(record.Deleted);
  EXPECT_EQ(deleted, (std::vector<int>{0, 1, 1, 0, 0, 0, 0}));
  // The search may only notice the key, not read it; otherwise the caller would find the keyboard
  // empty.
  EXPECT_TRUE(console::KeyPressed());
  EXPECT_EQ(console::ReadKey(), 'k');
  EXPECT_EQ(Screen().find("Removing deleted taglines"), std::string::npos);
  EXPECT_NE(Screen().find("100.00% Completed"), std::string::npos) << Screen();
}

TEST_F(RemoveDuplicatesTest, MissingSorterStopsAfterTheHeader) {
  std::filesystem::remove(std::filesystem::path(folder_.Path()) / "LORVANE.OVR");
  UseDatabase({Live("same"), Live("same"), Live("same")});
  std::string before = DatabaseBytes();
  Feed("x");
  maintenance::RemoveDuplicates(false);
  EXPECT_EQ(DatabaseBytes(), before);
  // The waiting x could by itself stop a search, so an unchanged file is not enough proof. The
  // absent search line shows that the operation ended before searching.
  EXPECT_EQ(Screen().find("Searching for duplicate taglines"), std::string::npos);
}

TEST_F(RemoveDuplicatesTest, FailingSorterStopsWithTheDatabaseUnchanged) {
  // Replaces the staged sorter with a program that runs but exits with a failure code, unlike the
  // test above, where there is nothing to start.
  std::filesystem::copy_file("/bin/false", std::filesystem::path(folder_.Path()) / "LORVANE.OVR",
                             std::filesystem::copy_options::overwrite_existing);
  // Three equal records would lose two and are enough for the purge to accept, so going on after
  // the failed sort would change the file.
  UseDatabase({Live("same"), Live("same"), Live("same")});
  std::string before = DatabaseBytes();
  Feed("x");
  maintenance::RemoveDuplicates(false);
  EXPECT_EQ(DatabaseBytes(), before);
  EXPECT_EQ(Screen().find("Searching for duplicate taglines"), std::string::npos);
}

// Too few records for the purge: its refusal ends the run of the operation.
TEST_F(RemoveDuplicatesTest, SingleOrNoRecordEndsInThePurgeRefusal) {
  // An empty list gives a database file of 0 bytes, which must pass through the sort and the
  // search without a record to read.
  for (const std::vector<std::string>& records : {std::vector<std::string>{Live("alone")},
                                                  std::vector<std::string>{}}) {
    console::headless::Start();
    UseDatabase(records);
    // A key typed before the search would stop it: the refusal's key comes
    // when it waits.
    console::headless::OnKeyWait([] { Feed("x"); });
    maintenance::RemoveDuplicates(false);
    EXPECT_NE(Screen().find("You must have more than 2 taglines"), std::string::npos) << Screen();
    EXPECT_EQ(Screen().find("% Completed"), std::string::npos) << "no progress bar";
    EXPECT_EQ(DatabaseBytes(), Join(records));
  }
}

}  // namespace
}  // namespace maintenance_test
