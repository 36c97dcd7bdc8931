// The command line as a user gives it: case, value rules, the order of
// switches, and the switches that act at once.
#include <cstdio>

#include "console/colours.h"
#include "console/console.h"
#include "console/text.h"
#include "tests/driver/driver_fixture.h"

namespace driver_test {
namespace {

// The export file of a run that picked "Tag" from a one-record database.
std::string ExportOf(const std::string& tagline, int count = 1) {
  // An empty line precedes the tagline, which is introduced by "... ". The advertisement line with
  // the number of taglines follows, and it is present only while the configuration has
  // ShowAdvertisement on.
  return "\r\n\r\n... " + tagline + "\r\nThe Lorvane v1.00 with " + std::to_string(count) +
         " taglines.\r\n";
}

class CommandLineTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    // With a single record there is only one tagline to pick, so tests can compare the whole
    // export file.
    WriteDatabase({"Tag"});
  }
};

TEST_F(CommandLineTest, SwitchesInLowerCaseWork) {
  EXPECT_EQ(Run({"-noask", "-nosig"}), 0);
  EXPECT_EQ(folder.ReadFile("T"), ExportOf("Tag"));
  EXPECT_FALSE(Showed("Type of Tagline Selection"));
}

TEST_F(CommandLineTest, UnknownParametersArePassedOverSilently) {
  // "-ADD1X" does not act as an add switch, and "bar" is not taken as a message name. The export
  // is the same as with -NOASK alone.
  EXPECT_EQ(Run({"-FOO", "bar", "-NOASK", "-ADD1X"}), 0);
  EXPECT_EQ(folder.ReadFile("T"), ExportOf("Tag"));
}

TEST_F(CommandLineTest, ADatabaseNamedWithoutDotIsAFileWithoutExtension) {
  WriteDatabase({"From TAGS"}, "TAGS");
  // The file is stored in lower case but requested as TAGS.TLN further down, so the lookup must
  // ignore case.
  WriteDatabase({"From TAGS.TLN"}, "tags.tln");
  EXPECT_EQ(Run({"-T:tags", "-NOASK"}), 0);
  // The name is put in upper case and gets a final dot to mark the missing extension. Without the
  // dot distinction, the run could pick up TAGS.TLN instead of TAGS.
  EXPECT_EQ(database::State().DatabaseFileName, "TAGS.");
  EXPECT_TRUE(Showed("There are 1 taglines in TAGS."));
  EXPECT_TRUE(StartsWith(folder.ReadFile("T"), "\r\n\r\n... From TAGS\r\n"));
  EXPECT_EQ(Run({"-T:TAGS.TLN", "-NOASK"}), 0);
  EXPECT_TRUE(StartsWith(folder.ReadFile("T"), "\r\n\r\n... From TAGS.TLN\r\n"));
}

TEST_F(CommandLineTest, InvalidFileNamesStopWithTheirNotice) {
  struct Case {
    std::string parameter;
    std::string notice;
  };
  // Notices quote the name after conversion: "a|b" appears as "A|B." with the added dot. An empty
  // value leaves nothing before the notice, which then begins with its space. NUL is a DOS device
  // name and stays reserved with an extension.
  const Case cases[] = {
      {"-T:", " is an invalid filename!"},
      {"-t:a|b", "A|B. is an invalid filename!"},
      {"-C:", " is an invalid filename!"},
      {"-C:NUL.CFG", "NUL.CFG is an invalid filename!"},
      {"-S:", " is an invalid filename for suggesting taglines!"},
      {"-S:MY MSG", "MY MSG. is an invalid filename for suggesting taglines!"},
  };
  for (const Case& c : cases) {
    // The Enter answers the wait at the notice. The exit code is still 0, so the missing export
    // file is what shows that the run stopped early.
    EXPECT_EQ(Run({c.parameter, "-NOASK"}, {kEnter}), 0) << c.parameter;
    EXPECT_TRUE(Showed(c.notice)) << c.parameter;
    EXPECT_FALSE(folder.Exists("T")) << c.parameter;
  }
}

TEST_F(CommandLineTest, ACharsetSwitchThatNamesNoneStopsWithItsNotice) {
  for (const char* parameter : {"-CHARSET:LATIN1", "-charset:"}) {
    EXPECT_EQ(Run({"-NOASK", parameter}, {kEnter}), 0) << parameter;
    // "-CHARSET:" has 9 characters, so the rest is the value in upper case: "LATIN1" for the first
    // parameter and an empty text for the second.
    std::string value = console::UpCaseText(parameter).substr(9);
    EXPECT_TRUE(Showed(value + " is an invalid character set!  Use UTF8 or CP437.")) << parameter;
    EXPECT_FALSE(folder.Exists("T")) << parameter;
  }
}

TEST_F(CommandLineTest, TheInvalidNameNoticeIsGreenOrGreyInMonochrome) {
  for (bool mono : {false, true}) {
    // -MONO comes first so that it has already been read when -T: stops the run with its notice.
    Run(mono ? std::vector<std::string>{"-MONO", "-T:"} : std::vector<std::string>{"-T:"}, {kEnter});
    int row = RowWith(" is an invalid filename!");
    ASSERT_NE(row, 0);
    EXPECT_EQ(console::headless::ForegroundAt(2, row), mono ? console::kLightGrey : console::kLightGreen);
  }
}

TEST_F(CommandLineTest, OnlyTheFirstAddSwitchTakesAMessage) {
  folder.WriteFile("MSG.TXT", "Mine\r\n");
  folder.WriteFile("OTHER.TXT", "Other\r\n");
  folder.WriteFile("LORVANE.DAT", std::string(4, '\0'));
  EXPECT_EQ(Run({"-ADD2", "MSG.TXT", "-ADD3", "OTHER.TXT", "-NOASK"}), 0);
  EXPECT_TRUE(StartsWith(folder.ReadFile("MSG.TXT"), "Mine\r\n\r\n... Tag "));
  // The second message must stay byte for byte as it was, even though its add switch has a
  // different number from the first.
  EXPECT_EQ(folder.ReadFile("OTHER.TXT"), "Other\r\n");
}

TEST_F(CommandLineTest, DatabaseFromTheCommandLineOutlivesALaterConfigFile) {
  config::ConfigRecord other = TestConfig();
  other.TaglineFiles[0] = "OTHER.TLN";
  // Turning the advertisement off makes the loaded file recognisable: the exports below lack that
  // line, so the configuration took effect even where its database name did not.
  other.ShowAdvertisement = false;
  WriteConfig(other, "TAG2.CFG");
  WriteDatabase({"From TAG2"}, "TAG2.TLN");
  WriteDatabase({"From OTHER"}, "OTHER.TLN");
  EXPECT_EQ(Run({"-T:TAG2.TLN", "-NOASK", "-C:TAG2.CFG"}), 0);
  EXPECT_EQ(folder.ReadFile("T"), "\r\n\r\n... From TAG2\r\n");
  // The same configuration without -T: uses OTHER.TLN, which shows that it was the switch that
  // held the name in the first run.
  EXPECT_EQ(Run({"-NOASK", "-C:TAG2.CFG"}), 0);
  EXPECT_EQ(folder.ReadFile("T"), "\r\n\r\n... From OTHER\r\n");
}

TEST_F(CommandLineTest, MonoOutlivesALaterConfigFile) {
  WriteConfig(TestConfig(), "OTHER.CFG");
  for (bool mono : {false, true}) {
    std::vector<std::string> parameters = {"-C:OTHER.CFG", "-NOASK"};
    // The switch goes in front of -C:, so the configuration is loaded after it and has the chance
    // to undo it. The pass without -MONO confirms that this configuration gives colours.
    if (mono) parameters.insert(parameters.begin(), "-MONO");
    EXPECT_EQ(Run(parameters), 0);
    int row = RowWith("There are ");
    ASSERT_NE(row, 0);
    EXPECT_EQ(console::headless::ForegroundAt(3, row), mono ? console::kLightGrey : console::kYellow);
    EXPECT_EQ(console::Monochrome(), mono);
  }
}

TEST_F(CommandLineTest, ConfigRunsAloneEvenWithSort) {
  // With no database present, any attempt to open one would show the "Can't find" question. Its
  // absence shows that -SORT did not start.
  std::remove((folder.Path() + "/LORVANE.TLN").c_str());
  EXPECT_EQ(Run({"-CONFIG", "-SORT"}, {kEsc, kEsc, kEsc}), 0);
  EXPECT_TRUE(Showed("Taglines Filename (Menu 1)"));
  EXPECT_FALSE(Showed("Can't find the tagline database"));
  EXPECT_FALSE(folder.Exists("LORVANE.TLN"));
  EXPECT_FALSE(folder.Exists("T"));
}

TEST_F(CommandLineTest, AnyParameterHoldingAdd1SkipsTheOpeningScreen) {
  config::ConfigRecord withOpening = TestConfig();
  withOpening.OpeningScreen = true;
  WriteConfig(withOpening);
  int64_t start = console::NowMs();
  // The text is matched anywhere in the parameter and in any case. Otherwise the parameter counts
  // as unknown, so the export is an ordinary one.
  EXPECT_EQ(Run({"xx-add1yy", "-NOASK"}), 0);
  EXPECT_LT(console::NowMs() - start, 1000);
  EXPECT_EQ(folder.ReadFile("T"), ExportOf("Tag"));
  start = console::NowMs();
  EXPECT_EQ(Run({"-NOASK"}), 0);
  // The second run is the counterpart: without such a parameter the opening screen takes its 6
  // seconds. The clock is virtual, so the test itself does not wait that long.
  EXPECT_GE(console::NowMs() - start, 6000);
}

TEST_F(CommandLineTest, TheObsoleteAddSwitchExplainsItsSuccessor) {
  EXPECT_EQ(Run({"-ADD", "MSG.TXT"}, {kEnter}), 0);
  EXPECT_TRUE(Showed("-ADD has been renamed to -ADD3."));
  EXPECT_TRUE(Showed("LORVANE -ADD2 %1"));
  EXPECT_TRUE(Showed("See the Lorvane documentation for more information."));
  EXPECT_FALSE(folder.Exists("T"));
}

TEST_F(CommandLineTest, ImmediateSwitchesEndBeforeLaterParametersAreRead) {
  // An empty -T: gives the invalid name notice when it is read. Since -ADD ends the run first, the
  // order of these two parameters is what the test depends on.
  EXPECT_EQ(Run({"-ADD", "-T:"}, {kEnter}), 0);
  EXPECT_FALSE(Showed("is an invalid filename"));
}

}  // namespace
}  // namespace driver_test
