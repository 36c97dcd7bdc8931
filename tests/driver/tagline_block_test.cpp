// The export file and the advertisement line with its tagline count.
#include <sys/stat.h>
#include <unistd.h>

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

// A FIFO or a device as LORVANE.SIG would be copied for ever (the link to
// /dev/zero is only ever opened for reading): there is no signature then.
TEST_F(TaglineBlockTest, ASignatureThatIsNoRegularFileIsLeftOut) {
  ASSERT_EQ(mkfifo("FIFO.SIG", 0600), 0);
  for (const char* target : {"FIFO.SIG", "/dev/zero"}) {
    std::remove((folder.Path() + "/LORVANE.SIG").c_str());
    ASSERT_EQ(symlink(target, "LORVANE.SIG"), 0);
    console::headless::Start();
    alarm(30);  // a refusal that no longer holds would copy /dev/zero for ever
    EXPECT_EQ(Run({"-NOASK"}), 0) << target;
    alarm(0);
    EXPECT_EQ(folder.ReadFile("T"), "\r\n\r\n... Tag\r\n" + kAdvert) << target;
    EXPECT_NE(console::headless::Dump().find("LORVANE.SIG is not a regular file; no signature is added."),
              std::string::npos)
        << console::headless::Dump();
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

}  // namespace
}  // namespace driver_test
