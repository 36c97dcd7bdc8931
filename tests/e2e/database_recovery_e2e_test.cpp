// Databases that earlier runs or other programs left in an odd shape, and
// the way each of them back to normal use, run by the built programs in a
// folder of their own without a terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/fixture_files.h"
#include "tests/support/program_run.h"
#include "tests/support/test_folder.h"
#include "tests/support/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using testing_support::DatabaseFileBytes;
using testing_support::DatabaseTexts;
using testing_support::RecordFileBytes;
using testing_support::TestFolder;

class DatabaseRecoveryE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* program : {"LORVANE.EXE", "LORVANE.OVR"}) {
      fs::copy_file(testing_support::DistProgram(program), fs::path(folder.Path()) / program);
    }
    folder.WriteFile("LORVANE.CFG", testing_support::ConfigFileBytes());
  }

  int Run(const std::vector<std::string>& arguments) {
    testing_support::PlainRun run;
    run.program = folder.Path() + "/LORVANE.EXE";
    run.arguments = arguments;
    return testing_support::RunWithoutTerminal(folder.Path(), run);
  }
  std::string Screen() const { return folder.ReadFile("screen.out"); }

  TestFolder folder;
};

// A sort or a purge of a database whose records were all deleted leaves an
// empty file; every later run opens it as an empty database.
TEST_F(DatabaseRecoveryE2E, AnEmptyDatabaseLeftByASortOpensEverywhere) {
  folder.WriteFile("LORVANE.TLN", RecordFileBytes("gone", 1) + RecordFileBytes("also gone", 1) +
                                      RecordFileBytes("and this", 1));
  ASSERT_EQ(Run({"-SORT"}), 0) << Screen();
  ASSERT_EQ(folder.ReadFile("LORVANE.TLN"), "");
  const std::string message = "Hi\r\n--- Reader\r\n * Origin: Home (1:2/3)\r\n";
  folder.WriteFile("MSG.TXT", message);
  struct Step {
    std::vector<std::string> arguments;
    const char* shown;
  };
  const Step steps[] = {
      {{"-NOASK"}, "There are no usable taglines in LORVANE.TLN."},
      {{"-NOASK", "-ADD3", "MSG.TXT"}, "There are no usable taglines in LORVANE.TLN."},
      {{"-SORT"}, "Due to the complexity and speed of this sort"},
      {{"-DUPE"}, "You must have more than 2 taglines to do this operation."},
      {{}, "Type of Tagline Selection:"},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(Run(step.arguments), 0) << step.arguments.size() << "\n" << Screen();
    EXPECT_NE(Screen().find(step.shown), std::string::npos) << step.shown << "\n" << Screen();
    EXPECT_EQ(Screen().find("Disk read error"), std::string::npos) << Screen();
    EXPECT_EQ(folder.ReadFile("LORVANE.TLN"), "");
  }
  EXPECT_EQ(folder.ReadFile("MSG.TXT"), message);
}

// A database that ends in part of a record is refused as before by a
// tagging run; -SORT and -DUPE take it and write back every whole record.
TEST_F(DatabaseRecoveryE2E, ASortOrDuplicateRemovalTakesBackADatabaseEndingInAPartialRecord) {
  const std::string whole = DatabaseFileBytes({"Zebra", "apple", "Mango", "apple"});
  const std::string partial = RecordFileBytes("cut off").substr(0, 30);
  struct Case {
    const char* mode;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"-SORT", {"apple", "apple", "Mango", "Zebra"}},
      {"-DUPE", {"apple", "Mango", "Zebra"}},
  };
  for (const Case& c : cases) {
    folder.WriteFile("LORVANE.TLN", whole + partial);
    EXPECT_EQ(Run({"-NOASK"}), 1) << Screen();
    EXPECT_NE(Screen().find("LORVANE.TLN is an invalid or corrupted Tagline file!"), std::string::npos) << Screen();
    EXPECT_EQ(folder.ReadFile("LORVANE.TLN"), whole + partial);

    EXPECT_EQ(Run({c.mode}), 0) << c.mode << "\n" << Screen();
    std::string after = folder.ReadFile("LORVANE.TLN");
    EXPECT_EQ(after.size() % 77, 0u) << c.mode;
    EXPECT_EQ(DatabaseTexts(after), c.texts) << c.mode;
    EXPECT_EQ(Run({"-NOASK"}), 0) << c.mode << "\n" << Screen();
  }
}

}  // namespace
