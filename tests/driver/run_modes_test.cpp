// The maintenance run modes.
#include <filesystem>

#include "tests/driver/driver_fixture.h"

namespace driver_test {
namespace {

class RunModesTest : public DriverTest {};

TEST_F(RunModesTest, DupeAndSortRemoveDuplicatesFirstThenSort) {
  std::filesystem::copy_file(LORVANE_SORTER, folder.Path() + "/LORVANE.OVR");
  WriteDatabase({"Zebra crossing", "apple pie", "Zebra crossing", "mango"});
  EXPECT_EQ(Run({"-SORT", "-DUPE"}, {kEnter, kEnter, kEnter}), 0);
  EXPECT_EQ(folder.ReadFile("LORVANE.TLN"), Records({"apple pie", "mango", "Zebra crossing"}));
  const std::string& last = screens.back();
  size_t dupe = last.find("Number of taglines deleted: 1");
  ASSERT_NE(dupe, std::string::npos) << last;
  EXPECT_NE(last.find("Due to the complexity", dupe), std::string::npos) << last;
  EXPECT_FALSE(folder.Exists("T"));
  EXPECT_FALSE(database::State().DatabaseFile.IsOpen());
}

TEST_F(RunModesTest, AMaintenanceRunOffersToCreateAMissingDatabase) {
  EXPECT_EQ(Run({"-DUPE"}, {"n", kEnter}), 1);
  EXPECT_TRUE(Showed("Lorvane requires a tagline database to operate."));
  EXPECT_FALSE(folder.Exists("LORVANE.TLN"));
}

}  // namespace
}  // namespace driver_test
