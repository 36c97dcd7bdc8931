#include "tests/driver/driver_fixture.h"

namespace driver_test {
namespace {

class StartUpTest : public DriverTest {};

TEST_F(StartUpTest, ANewDatabaseHoldsExactlyTheFiveDefaultTaglines) {
  EXPECT_EQ(Run({"-NOASK"}, {"y"}), 0);
  EXPECT_TRUE(Showed("Create new database: "));
  std::string expected;
  for (const char* tagline : database::kDefaultTaglines) expected += StoredRecord(tagline);
  EXPECT_EQ(folder.ReadFile("LORVANE.TLN"), expected);
  std::string exported = folder.ReadFile("T");
  bool oneOfThem = false;
  for (const char* tagline : database::kDefaultTaglines) {
    oneOfThem |= StartsWith(exported, std::string("\r\n\r\n... ") + tagline + "\r\n");
  }
  EXPECT_TRUE(oneOfThem) << exported;
  EXPECT_NE(exported.find(" with 5 taglines."), std::string::npos);
}

}  // namespace
}  // namespace driver_test
