// The export file and the advertisement line with its tagline count.
#include <sys/stat.h>

#include <cstdio>

#include "tests/driver/driver_fixture.h"

namespace driver_test {
namespace {

const std::string kAdvert = "The Lorvane v1.00 with 1 taglines.\r\n";

class TaglineBlockTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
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
  const std::string signature = "-- \r\nSam\n" + longLine + "\r\n";
  const Case cases[] = {
      {"no signature file", nullptr, {"-NOASK"}, "\r\n\r\n... Tag\r\n" + kAdvert},
      {"a signature", signature.c_str(), {"-NOASK"},
       "-- \r\nSam\r\n" + longLine.substr(0, 80) + "\r\n\r\n... Tag\r\n" + kAdvert},
      {"an empty signature", "", {"-NOASK"}, "\r\n... Tag\r\n" + kAdvert},
      {"-NOSIG", signature.c_str(), {"-NOASK", "-NOSIG"}, "\r\n\r\n... Tag\r\n" + kAdvert},
  };
  for (const Case& c : cases) {
    std::remove((folder.Path() + "/LORVANE.SIG").c_str());
    if (c.signature != nullptr) folder.WriteFile("LORVANE.SIG", c.signature);
    EXPECT_EQ(Run(c.parameters), 0) << c.name;
    EXPECT_EQ(folder.ReadFile("T"), c.expected) << c.name;
  }
}

TEST_F(TaglineBlockTest, TheCountCoversEveryConfiguredDatabase) {
  config::ConfigRecord two = TestConfig();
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
  folder.WriteFile("MSG.TXT", "My modems hate me.\r\n");
  EXPECT_EQ(Run({"-ADD3", "MSG.TXT"}, {"s", kEnter, kEnter}), 0);
  std::string message = folder.ReadFile("MSG.TXT");
  EXPECT_NE(message.find("... Modems are noisy"), std::string::npos) << message;
  EXPECT_NE(message.find("The Lorvane v1.00 with 3 taglines.\r\n"), std::string::npos) << message;
  EXPECT_EQ(database::State().DatabaseFileName, "A.TLN");
}

TEST_F(TaglineBlockTest, TheAdvertisementLineFollowsItsTwoSettings) {
  struct Case {
    bool advertisement;
    bool count;
    std::string expected;
  };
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
  EXPECT_EQ(Run({"-NOASK"}, {kEnter}), 3);
  EXPECT_TRUE(Showed("create"));
}

// A pipe or a folder is never written as the export file; "NUL" is a file
// of that name like any other.
TEST_F(TaglineBlockTest, TheExportFileIsAlwaysAPlainFile) {
  ASSERT_EQ(mkfifo("pipe", 0644), 0);
  ASSERT_EQ(mkdir("folder", 0755), 0);
  config::ConfigRecord record = TestConfig();
  for (const char* name : {"PIPE", "FOLDER"}) {
    record.ExportFileName = name;
    WriteConfig(record);
    EXPECT_EQ(Run({"-NOASK"}, {kEnter}), 5) << name;
    EXPECT_TRUE(Showed("create")) << name;
  }
  struct stat info;
  ASSERT_EQ(lstat("pipe", &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  record.ExportFileName = "NUL";
  WriteConfig(record);
  EXPECT_EQ(Run({"-NOASK"}), 0);
  EXPECT_EQ(folder.ReadFile("NUL"), "\r\n\r\n... Tag\r\n" + kAdvert);
}

}  // namespace
}  // namespace driver_test
