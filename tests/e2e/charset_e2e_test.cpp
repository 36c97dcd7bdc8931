// Text in the user's own charset, with the built program: UTF-8 files of
// other programs become code page 437 taglines that the browser shows with
// the same letters, and the files written for other programs follow the
// switch, the variable and the locale.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/config_record.h"
#include "platform/charset.h"
#include "tests/support/environment.h"
#include "tests/support/fixture_files.h"
#include "tests/support/program_run.h"
#include "tests/support/test_folder.h"
#include "tests/support/tmux_session.h"

namespace {

using testing_support::TestFolder;
using testing_support::TmuxSession;
using Texts = std::vector<std::string>;

// "Café über naïve" as the database holds it, and in UTF-8.
const std::string kAccented = "Caf\x82 \x81" "ber na\x8Bve";
// Each accented letter takes two bytes here and one in code page 437, so the text is 18 bytes long
// against 15. The literal is split before "ber" because a hex escape takes in every hex digit that
// follows, and b and e are such digits.
const std::string kAccentedUtf8 = "Caf\xC3\xA9 \xC3\xBC" "ber na\xC3\xAFve";

std::string ConfigBytes() {
  return testing_support::ConfigFileBytes([](config::ConfigRecord& record) {
    record.RippleSpeed = 0;
    record.SpotlightSpeed = 0;
    record.ShowAdvertisement = false;
    // The steal test writes this file as exported.msg, so it also checks that the name is found in
    // another case.
    record.ImportFileName = "EXPORTED.MSG";
    // The file that the switch test and the suggestion test read back for the chosen tagline.
    record.ExportFileName = "T";
  });
}

TEST(CharsetE2E, TheExportFileFollowsTheSwitchTheVariableAndTheLocale) {
  // The rows give the order of precedence: the switch beats the variable, and the variable beats
  // the locale. In the last row locale and variable both speak for code page 437, yet
  // -charset:utf8 wins, in lower case too.
  struct Case {
    const char* lang;
    // Value for LORVANE_CHARSET; with nullptr the test doesn't set it.
    const char* variable;
    std::vector<std::string> arguments;
    bool utf8;
  } cases[] = {
      {"C.UTF-8", nullptr, {"-NOASK"}, true},
      {"C", nullptr, {"-NOASK"}, false},
      {"C", "UTF8", {"-NOASK"}, true},
      {"C.UTF-8", "CP437", {"-NOASK"}, false},
      {"C.UTF-8", nullptr, {"-NOASK", "-CHARSET:CP437"}, false},
      {"C", "CP437", {"-charset:utf8", "-NOASK"}, true},
  };
  for (const Case& c : cases) {
    TestFolder folder;
    folder.WriteFile("LORVANE.CFG", ConfigBytes());
    // With a single record, the random choice of -NOASK can only fall on this tagline.
    folder.WriteFile("LORVANE.TLN", testing_support::DatabaseFileBytes({kAccented}));
    // Declared inside the loop, so that each case sets up its environment anew.
    testing_support::ScopedEnvironment environment;
    environment.UseLocale(c.lang);
    if (c.variable != nullptr) environment.Set("LORVANE_CHARSET", c.variable);
    testing_support::PlainRun run;
    run.program = testing_support::DistProgram();
    run.arguments = c.arguments;
    std::string shown = std::string(c.lang) + " " + (c.variable ? c.variable : "-") + " " + run.arguments[0];
    // An ASSERT, since after a failed run there may be no export file to compare.
    ASSERT_EQ(testing_support::RunWithoutTerminal(folder.Path(), run), 0) << shown;
    EXPECT_EQ(folder.ReadFile("T"), "\r\n\r\n... " + (c.utf8 ? kAccentedUtf8 : kAccented) + "\r\n") << shown;
  }
}

// The program in tmux under a UTF-8 locale and nothing else of the
// environment that could decide the charset.
class CharsetTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip leaves SetUp here, before a session exists, and the test body doesn't run.
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    folder.WriteFile("LORVANE.CFG", ConfigBytes());
    folder.WriteFile("LORVANE.TLN", testing_support::DatabaseFileBytes({"Seen on a bumper."}));
    tmux = std::make_unique<TmuxSession>(folder.Path());
  }

  void Start(const std::string& arguments) {
    // LC_ALL and LC_CTYPE would override LANG, so they are removed along with the program's own
    // variable. The exit code goes to rc.txt, and the sleep keeps the shell from ending, so the
    // last screen can still be captured. The arguments aren't quoted: the shell splits them at
    // spaces.
    tmux->StartShell("env -u LC_ALL -u LC_CTYPE -u LORVANE_CHARSET LANG=C.UTF-8 '" +
                     testing_support::DistProgram() + "' " + arguments + "; echo $? > rc.txt; sleep 600");
  }

  ::testing::AssertionResult Step(const std::string& keys, const std::string& text) {
    // The text should be one that these keys bring up. If it is on the screen already, the wait
    // proves nothing and the next key may come too early.
    tmux->Keys(keys);
    if (tmux->WaitFor(text, 15)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "after " << keys << " no \"" << text << "\" on\n"
                                         << tmux->Capture();
  }

  // The maintenance menu drops keys typed while an operation runs, so the
  // next key waits until the menu is back without the operation's prompt.
  ::testing::AssertionResult BackAtTheMenuFrom(const std::string& prompt) {
    // Both conditions are needed: the menu's own line may still be visible while the prompt is
    // open.
    bool back = tmux->WaitUntil([&](const std::string& screen) {
      return screen.find("Press ESC to Quit.") != std::string::npos &&
             screen.find(prompt) == std::string::npos;
    });
    if (back) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not back at the menu from \"" << prompt << "\" on\n"
                                         << tmux->Capture();
  }

  // Reads the file, not the screen, so it shows what was really stored, in code page 437.
  Texts Database() const { return testing_support::DatabaseTexts(folder.ReadFile("LORVANE.TLN")); }

  // Declared before tmux, so it is destroyed after it: the session ends while its folder still
  // exists.
  TestFolder folder;
  std::unique_ptr<TmuxSession> tmux;
};

TEST_F(CharsetTerminal, AStolenUtf8TaglineIsStoredAndShownWithItsLetters) {
  // Bare LF line ends and UTF-8, as a Unix mail program writes them.
  folder.WriteFile("exported.msg", "Hello all,\n\n... " + kAccentedUtf8 + "\n--- mutt\n");
  Start("");
  ASSERT_TRUE(tmux->WaitFor("Steal taglines:")) << tmux->Capture();
  ASSERT_TRUE(Step("y", "Save this tagline?"));
  EXPECT_NE(tmux->Capture().find(kAccentedUtf8), std::string::npos) << tmux->Capture();
  ASSERT_TRUE(Step("y", "Delete this stolen taglines file:"));
  ASSERT_TRUE(Step("n", "Type of Tagline Selection"));
  ASSERT_TRUE(Step("u", "Select the desired tagline and press ENTER."));
  // The bar and space in front tie the match to a row of the browser, not to the text elsewhere on
  // the screen.
  EXPECT_NE(tmux->Capture().find("| " + kAccentedUtf8), std::string::npos) << tmux->Capture();
  // The stolen tagline goes behind the existing one, with one byte for each letter.
  EXPECT_EQ(Database(), (Texts{"Seen on a bumper.", kAccented}));
  ASSERT_TRUE(Step("Escape", "ESC pressed!"));
  EXPECT_EQ(tmux->WaitForExit(), 0);
}

TEST_F(CharsetTerminal, AUtf8ImportIsShownWithItsLettersAndExportedAsUtf8) {
  // The byte order mark must not become part of the first tagline. The curly apostrophe (E2 80 99)
  // isn't in code page 437 and is stored as a plain one.
  folder.WriteFile("fortune.txt", "\xEF\xBB\xBF" + kAccentedUtf8 + "\ns\xE2\x80\x99il vous pla\xC3\xAEt\n");
  Start("");
  ASSERT_TRUE(tmux->WaitFor("Type of Tagline Selection")) << tmux->Capture();
  ASSERT_TRUE(Step("u", "Select the desired tagline and press ENTER."));
  ASSERT_TRUE(Step("m", "Import Text File into Tagline Database"));
  // Counts on the import being the fourth menu entry; a change in the menu's order breaks this and
  // the export step below.
  ASSERT_TRUE(Step("Down Down Down Enter", "Text file to import:"));
  // With -l tmux types the characters as they are, so Enter has to be sent by a call of its own.
  tmux->Keys("-l fortune.txt");
  tmux->Keys("Enter");
  ASSERT_TRUE(BackAtTheMenuFrom("Text file to import:"));
  ASSERT_TRUE(Step("Escape", "s'il vous pla\xC3\xAEt"));
  EXPECT_NE(tmux->Capture().find(kAccentedUtf8), std::string::npos) << tmux->Capture();
  EXPECT_EQ(Database(), (Texts{"Seen on a bumper.", kAccented, "s'il vous pla\x8Ct"}));
  ASSERT_TRUE(Step("m", "Export Tagline Database to Text File"));
  ASSERT_TRUE(Step("Down Down Down Down Enter", "File to export to:"));
  tmux->Keys("-l out.txt");
  tmux->Keys("Enter");
  ASSERT_TRUE(BackAtTheMenuFrom("File to export to:"));
  ASSERT_TRUE(Step("Escape", "Select the desired tagline and press ENTER."));
  ASSERT_TRUE(Step("Escape", "ESC pressed!"));
  EXPECT_EQ(tmux->WaitForExit(), 0);
  // Typed as out.txt, but the program creates the file under the upper-case name.
  std::string exported = folder.ReadFile("OUT.TXT");
  EXPECT_TRUE(platform::IsValidUtf8(exported));
  // The apostrophe stays plain, as the curly one was given up at the import. No byte order mark is
  // written, and lines end in CR LF.
  EXPECT_EQ(exported, "Seen on a bumper.\r\n" + kAccentedUtf8 + "\r\ns'il vous pla\xC3\xAEt\r\n");
}

TEST_F(CharsetTerminal, WordsOfAUtf8SuggestionFileFindTheirTaglines) {
  const std::string rhine = "D\x81sseldorf is on the Rhine.";
  // Replaces the database from SetUp before the program starts; only the second tagline holds the
  // word.
  folder.WriteFile("LORVANE.TLN", testing_support::DatabaseFileBytes({"Seen on a bumper.", rhine}));
  // The word's ü is C3 BC here but 81 in the database, so it can match only once both are in the
  // same charset.
  folder.WriteFile("words.txt", "D\xC3\xBCsseldorf, D\xC3\xBCsseldorf, D\xC3\xBCsseldorf!\n");
  Start("-S:words.txt");
  ASSERT_TRUE(tmux->WaitFor("Type of Tagline Selection")) << tmux->Capture();
  ASSERT_TRUE(Step("s", "Suggest Taglines"));
  ASSERT_TRUE(Step("Enter", "Select the desired tagline and press ENTER."));
  std::string screen = tmux->Capture();
  // One of one: the tagline without the word isn't offered.
  EXPECT_NE(screen.find("Tagline 1 of 1"), std::string::npos) << screen;
  EXPECT_NE(screen.find("D\xC3\xBCsseldorf is on the Rhine."), std::string::npos) << screen;
  tmux->Keys("Enter");
  // Waits for the end of the run before T is read, so the export is complete.
  EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->Capture();
  EXPECT_EQ(folder.ReadFile("T"), "\r\n\r\n... D\xC3\xBCsseldorf is on the Rhine.\r\n");
}

}  // namespace
