// -ADD1 and -ADD2 joined by LORVANE.DAT, and the opening rules of the
// message file shared by the three add switches.
#include "tests/driver/driver_fixture.h"

namespace driver_test {
namespace {

class TwoPhaseTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    WriteDatabase({"Tag"});
    // Written anew for each test, so that the size recorded by -ADD1 starts from the same seven
    // bytes.
    folder.WriteFile("MSG.TXT", kMessage);
  }
  const std::string kMessage = "Hello\r\n";
};

TEST_F(TwoPhaseTest, FirstHalfRecordsTheSizeAsFourBytes) {
  // 0x10203 needs three bytes, so a size kept in 16 bits would show. The file holds the lowest
  // byte first, and the expected string is given its length because it contains a zero byte.
  folder.WriteFile("MSG.TXT", std::string(0x10203, 'x'));
  // The name in small letters finds MSG.TXT, and the unknown switch does not stop the run.
  EXPECT_EQ(Run({"-ADD1", "msg.txt", "-FOO"}), 0);
  EXPECT_EQ(folder.ReadFile("LORVANE.DAT"), std::string("\x03\x02\x01\x00", 4));
  EXPECT_TRUE(Showed("Creating LORVANE.DAT needed for second execution of Lorvane."));
}

TEST_F(TwoPhaseTest, AnUneditedMessageGetsNoTaglineAndTheStateFileGoes) {
  EXPECT_EQ(Run({"-ADD1", "MSG.TXT"}), 0);
  EXPECT_EQ(Run({"-ADD2", "MSG.TXT", "-NOASK"}), 0);
  EXPECT_TRUE(Showed("Message wasn't changed.  No tagline will be added."));
  EXPECT_FALSE(folder.Exists("LORVANE.DAT"));
  EXPECT_EQ(folder.ReadFile("MSG.TXT"), kMessage);
}

TEST_F(TwoPhaseTest, AnEditedMessageGetsItsTaglineOnce) {
  EXPECT_EQ(Run({"-ADD1", "MSG.TXT"}), 0);
  // The message grows from 7 to 13 bytes, so its size no longer matches the one recorded in
  // LORVANE.DAT.
  folder.WriteFile("MSG.TXT", "Hello there\r\n");
  EXPECT_EQ(Run({"-ADD2", "MSG.TXT", "-NOASK"}), 0);
  std::string tagged = folder.ReadFile("MSG.TXT");
  // Searching backwards from position 0 tests only the beginning of the file; what follows the
  // tagline is left open.
  EXPECT_EQ(tagged.rfind("Hello there\r\n\r\n... Tag ", 0), 0u);
  EXPECT_FALSE(folder.Exists("LORVANE.DAT"));

  // The first -ADD2 used up the state file, so a second one is refused and the message cannot get
  // another tagline. The exit code is still 0.
  EXPECT_EQ(Run({"-ADD2", "MSG.TXT", "-NOASK"}, {kEnter}), 0);
  EXPECT_TRUE(Showed("Lorvane -ADD1 must be run before you can use the Lorvane -ADD2!"));
  EXPECT_TRUE(Showed("The documentation has more information on this feature."));
  EXPECT_EQ(folder.ReadFile("MSG.TXT"), tagged);
}

TEST_F(TwoPhaseTest, AMessageThatCannotBeFoundEndsWithCodeOne) {
  struct Case {
    std::vector<std::string> parameters;
    std::string notice;
  };
  // The notice shows the name in capitals, however it was typed, and an empty name when -ADD3
  // stands last.
  const Case cases[] = {
      {{"-ADD1", "nope.txt"}, "Can't find the file \"NOPE.TXT\""},
      {{"-ADD2", "NOPE.TXT"}, "Can't find the file \"NOPE.TXT\""},
      {{"-NOASK", "-ADD3", "NOPE.TXT"}, "Can't find the file \"NOPE.TXT\""},
      {{"-NOASK", "-ADD3"}, "Can't find the file \"\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.parameters), 1) << c.notice;
    EXPECT_TRUE(Showed(c.notice)) << c.notice;
  }
  // The message is looked for before anything is written, so neither a state file nor an export
  // file is left behind.
  EXPECT_FALSE(folder.Exists("LORVANE.DAT"));
  EXPECT_FALSE(folder.Exists("T"));
}

TEST_F(TwoPhaseTest, AShortStateFileIsReportedAndTheMessageKept) {
  // Two bytes instead of four: the run must end with an error rather than compare the message with
  // half a size.
  folder.WriteFile("LORVANE.DAT", "ab");
  EXPECT_EQ(Run({"-ADD2", "MSG.TXT", "-NOASK"}, {kEnter}), 100);
  EXPECT_EQ(folder.ReadFile("MSG.TXT"), kMessage);
}

}  // namespace
}  // namespace driver_test
