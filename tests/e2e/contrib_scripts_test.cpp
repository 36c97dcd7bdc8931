// The reader scripts of contrib/ run for real: a stand-in reader folder with
// a GoldED+-style message (LF line ends, tearline and origin), a Lorvane
// folder of its own, and a scripted "editor". Without a terminal (the plain
// screen, standard input from /dev/null) and once through tmux, where the
// tagline is picked in the browser.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/config_record.h"
#include "database/tagline_record.h"
#include "tests/support/program_run.h"
#include "tests/support/test_folder.h"
#include "tests/support/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using testing_support::PlainRun;
using testing_support::RunWithoutTerminal;
using testing_support::TestFolder;
using testing_support::TmuxSession;

// This file lives in tests/e2e/ of the source tree.
const std::string kContrib = fs::path(__FILE__).parent_path().parent_path().parent_path() / "contrib";
const std::string kEditScript = kContrib + "/lorvane-edit.sh";
const std::string kTagScript = kContrib + "/lorvane-tag.sh";

const std::string kTagline = "Seen on a bumper.";
const std::string kBody = "Hello Dave,\n\nThe new board is up.\n";
const std::string kTail = "--- GoldED+/LNX 1.1.5\n * Origin: Stand-in point (2:123/456.7)\n";

std::string ConfigBytes() {
  config::ConfigRecord record = config::DefaultConfig();
  record.OpeningScreen = false;
  record.ShowAdvertisement = false;
  config::ConfigBytes bytes = config::EncodeConfig(record);
  return std::string(bytes.begin(), bytes.end());
}

std::string DatabaseOf(const std::string& tagline) {
  database::RecordBytes bytes = database::EncodeRecord(database::NewRecord(tagline));
  return std::string(bytes.begin(), bytes.end());
}

std::string TaglineLine() {
  std::string line = "... " + kTagline;
  return line + std::string(80 - line.size(), ' ') + "\n";
}

// folder/lorvane holds the program, its configuration and one tagline;
// folder/mail is the reader's folder with the message.
struct ReaderAndLorvane {
  TestFolder folder;
  std::string lorvane = folder.Path() + "/lorvane";
  std::string mail = folder.Path() + "/mail";

  explicit ReaderAndLorvane(const std::string& message = kBody + kTail) {
    fs::create_directories(lorvane);
    fs::create_directories(mail);
    fs::create_symlink(testing_support::DistProgram(), lorvane + "/LORVANE.EXE");
    folder.WriteFile("lorvane/LORVANE.CFG", ConfigBytes());
    folder.WriteFile("lorvane/LORVANE.TLN", DatabaseOf(kTagline));
    folder.WriteFile("mail/golded.msg", message);
  }

  // Runs a shell line in the mail folder, without a terminal.
  int Shell(const std::string& line) {
    PlainRun run;
    run.program = "/bin/sh";
    run.arguments = {"-c", line + " 2>&1"};
    return RunWithoutTerminal(mail, run);
  }
  std::string Message() { return folder.ReadFile("mail/golded.msg"); }
  std::string Screen() { return folder.ReadFile("mail/screen.out"); }
};

struct EditCase {
  const char* name;
  const char* editor;  // LORVANE_EDITOR; it gets the message's path
  int exitCode;        // the editor's, passed on by the script
  bool tagged;
};

class TwoPhaseWrapper : public testing::TestWithParam<EditCase> {};

TEST_P(TwoPhaseWrapper, TagsOnlyAnEditedMessageAndPassesTheEditorsExitCodeOn) {
  const EditCase& c = GetParam();
  ReaderAndLorvane folders;
  std::string line = "LORVANE_DIR='" + folders.lorvane + "' LORVANE_ARGS=-NOASK LORVANE_EDITOR='" +
                     c.editor + "' '" + kEditScript + "' golded.msg";
  EXPECT_EQ(folders.Shell(line), c.exitCode) << folders.Screen();
  std::string edited = c.tagged ? "Hello Dave,\nAgreed.\n\nThe new board is up.\n" : kBody;
  std::string expected = c.tagged ? edited + "\n" + TaglineLine() + kTail : kBody + kTail;
  EXPECT_EQ(folders.Message(), expected) << folders.Screen();
  EXPECT_FALSE(folders.folder.Exists("lorvane/LORVANE.DAT"));
  EXPECT_FALSE(folders.folder.Exists("mail/LORVANE.DAT"));
  if (!c.tagged) {
    EXPECT_NE(folders.Screen().find("Message wasn't changed."), std::string::npos) << folders.Screen();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Editors, TwoPhaseWrapper,
    testing::Values(EditCase{"EditorAddsALine", "sed -i 1aAgreed.", 0, true},
                    EditCase{"EditorLeavesItAlone", "true", 0, false},
                    EditCase{"EditorFailsUntouched", "false", 1, false}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// Copied beside the program, the script finds the folder by itself; the
// message keeps its own lower-case name although Lorvane upper-cases it.
TEST(ContribScripts, WrapperBesideTheProgramNeedsNoSettings) {
  ReaderAndLorvane folders;
  fs::copy_file(kEditScript, folders.lorvane + "/lorvane-edit.sh");
  std::string line = "LORVANE_ARGS=-NOASK LORVANE_EDITOR='sed -i 1aAgreed.' '" + folders.lorvane +
                     "/lorvane-edit.sh' \"$PWD/golded.msg\"";
  EXPECT_EQ(folders.Shell(line), 0) << folders.Screen();
  EXPECT_EQ(folders.Message(), "Hello Dave,\nAgreed.\n\nThe new board is up.\n\n" + TaglineLine() + kTail);
  EXPECT_FALSE(folders.folder.Exists("mail/GOLDED.MSG"));
}

// A wrong Lorvane folder must not cost the user the edit.
TEST(ContribScripts, WrapperWithoutLorvaneStillRunsTheEditor) {
  ReaderAndLorvane folders;
  std::string line = "LORVANE_DIR=/nonexistent LORVANE_EDITOR='sed -i 1aAgreed.' '" + kEditScript +
                     "' golded.msg";
  EXPECT_EQ(folders.Shell(line), 0);
  EXPECT_EQ(folders.Message(), "Hello Dave,\nAgreed.\n\nThe new board is up.\n" + kTail);
  EXPECT_NE(folders.Screen().find("the message is not tagged"), std::string::npos) << folders.Screen();
}

TEST(ContribScripts, OneStepFormTagsWithTheGivenSwitches) {
  ReaderAndLorvane folders;
  EXPECT_EQ(folders.Shell("LORVANE_DIR='" + folders.lorvane + "' '" + kTagScript + "' golded.msg -NOASK"), 0)
      << folders.Screen();
  EXPECT_EQ(folders.Message(), kBody + "\n" + TaglineLine() + kTail);
}

TEST(ContribScripts, OneStepFormLeavesAMessageWithATaglineAlone) {
  std::string message = kBody + "\n... GoldED+ put its own tagline here.\n" + kTail;
  ReaderAndLorvane folders(message);
  EXPECT_EQ(folders.Shell("LORVANE_DIR='" + folders.lorvane + "' '" + kTagScript + "' golded.msg -NOASK"), 0);
  EXPECT_EQ(folders.Message(), message);
  EXPECT_NE(folders.Screen().find("Tagline already exists on"), std::string::npos) << folders.Screen();
}

TEST(ContribScripts, OneStepFormPassesLorvanesExitCodeOn) {
  ReaderAndLorvane folders;
  EXPECT_EQ(folders.Shell("LORVANE_DIR='" + folders.lorvane + "' '" + kTagScript + "' missing.msg -NOASK"), 1);
  EXPECT_NE(folders.Screen().find("Can't find the file"), std::string::npos) << folders.Screen();
  EXPECT_EQ(folders.Shell("'" + kTagScript + "'"), 2);
}

// The reader's terminal reaches Lorvane through the script: the selection
// prompt and the browser come up, and Enter puts the tagline in.
TEST(ContribScripts, WrapperInATerminalOffersTheBrowser) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ReaderAndLorvane folders;
  TmuxSession tmux(folders.mail);
  tmux.StartShell("LORVANE_DIR='" + folders.lorvane + "' LORVANE_EDITOR='sed -i 1aAgreed.' '" +
                  kEditScript + "' golded.msg; echo $? > rc.txt; sleep 600");
  ASSERT_TRUE(tmux.WaitFor("Type of Tagline Selection:")) << tmux.Capture();
  tmux.Keys("u");
  ASSERT_TRUE(tmux.WaitFor("Select the desired tagline and press ENTER.")) << tmux.Capture();
  tmux.Keys("Enter");
  EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Capture();
  EXPECT_EQ(folders.Message(), "Hello Dave,\nAgreed.\n\nThe new board is up.\n\n" + TaglineLine() + kTail);
}

}  // namespace
