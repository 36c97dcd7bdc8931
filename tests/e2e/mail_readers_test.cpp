// Lorvane under the mail and news readers people use, driven in tmux as a
// person drives them: mutt and neomutt composing a mail with the reader
// script of contrib/ as their editor, or with the print switch as their
// signature pipe, and a "sendmail" that keeps the mail; slrn posting an
// article into a local spool (slrnpull's outgoing folder) with the reader
// script as its editor. Everything lives in a HOME of the test's own; a
// reader that is not installed is skipped (scripts/install-deps.sh installs
// them).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "config/config_record.h"
#include "tests/support/fixture_files.h"
#include "tests/support/test_folder.h"
#include "tests/support/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using testing_support::DistProgram;
using testing_support::TestFolder;
using testing_support::TmuxSession;

// This file lives in tests/e2e/ of the source tree.
const std::string kEditScript =
    (fs::path(__FILE__).parent_path().parent_path().parent_path() / "contrib" / "lorvane-edit.sh")
        .string();

const std::string kTagline = "Seen on a bumper.";
const std::string kBoardTagline = "The board is my second home.";
const std::string kWritten = "The board is up again.";
const std::string kAdvertisement = "The Lorvane v1.00 with 2 taglines.";
// Readers are slow to start on a busy machine; the waits end as soon as the
// screen shows what they wait for.
constexpr int kWaitSeconds = 60;

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::string Padded(const std::string& tagline) {
  std::string line = "... " + tagline;
  return line + std::string(80 - line.size(), ' ');
}

// Waits until the screen shows text, then types keys (tmux send-keys).
testing::AssertionResult AnswerWhenShown(TmuxSession& tmux, const std::string& text,
                                         const std::string& keys) {
  if (!tmux.WaitFor(text, kWaitSeconds)) {
    return testing::AssertionFailure() << "the screen never showed \"" << text << "\":\n"
                                       << tmux.Capture();
  }
  tmux.Keys(keys);
  return testing::AssertionSuccess();
}

bool Installed(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A HOME for the reader, a Lorvane folder with the built programs and two
// taglines, and the stand-ins for the editor the user writes with.
struct ReaderHome {
  TestFolder folder;
  std::string home = folder.Path() + "/home";
  std::string lorvane = folder.Path() + "/lorvane";

  ReaderHome() {
    fs::create_directories(home + "/tmp");
    fs::create_directories(lorvane);
    for (const char* program : {"LORVANE.EXE", "LORV286.EXE", "LORVANE.OVR"}) {
      fs::create_symlink(DistProgram(program), lorvane + "/" + program);
    }
    folder.WriteFile("lorvane/LORVANE.CFG", testing_support::ConfigFileBytes());
    folder.WriteFile("lorvane/LORVANE.TLN", testing_support::DatabaseFileBytes({kTagline, kBoardTagline}));
    // Writers who start at the top of the body, and at its end.
    Script("home/prepend.sh", "{ echo '" + kWritten + "'; cat \"$1\"; } > \"$1.new\" && mv \"$1.new\" \"$1\"\n");
    Script("home/append.sh", "echo '" + kWritten + "' >> \"$1\"\n");
  }

  void Script(const std::string& name, const std::string& body) {
    folder.WriteFile(name, "#!/bin/sh\n" + body);
    fs::permissions(folder.Path() + "/" + name, fs::perms::owner_all, fs::perm_options::add);
  }

  // The reader script as the editor, writing with writer, with Lorvane's
  // question asked (no -NOASK).
  std::string Wrapper(const std::string& writer) const {
    return "env LORVANE_DIR=" + Quoted(lorvane) + " LORVANE_EDITOR=" + Quoted(home + "/" + writer) +
           " LORVANE_ARGS= " + Quoted(kEditScript);
  }

  // Runs the reader in tmux with this HOME; its exit code goes to rc.txt.
  void Start(TmuxSession& tmux, const std::string& environment, const std::string& command) const {
    tmux.StartShell("env HOME=" + Quoted(home) + " " + environment + " " + command +
                    "; echo $? > rc.txt; sleep 600");
  }
};

// mutt and neomutt -----------------------------------------------------------

class MuttTest : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    if (!Installed(GetParam())) GTEST_SKIP() << GetParam() << " is not installed";
    at.Script("home/sendmail.sh", "cat > \"$HOME/sent.mail\"\n");
    at.folder.WriteFile("home/inbox", "");
  }

  void WriteMuttrc(const std::string& settings) {
    at.folder.WriteFile("home/muttrc",
                        "set spoolfile=~/inbox\nset folder=~\nset record=\nset copy=no\n"
                        "set tmpdir=~/tmp\nset sendmail=\"" + at.home + "/sendmail.sh\"\n"
                        "set from=\"Me <me@example.org>\"\nset use_from=yes\nset charset=utf-8\n" +
                            settings);
  }

  // Composes a mail to dave; mutt asks again for the recipient and the
  // subject given on its command line, and Enter takes them.
  void StartComposing() {
    at.Start(tmux, "", std::string(GetParam()) + " -n -F " + Quoted(at.home + "/muttrc") +
                           " -s 'Board news' dave@example.org");
    ASSERT_TRUE(AnswerWhenShown(tmux, "To: dave@example.org", "Enter"));
    ASSERT_TRUE(AnswerWhenShown(tmux, "Subject: Board news", "Enter"));
  }

  void Send() {
    ASSERT_TRUE(AnswerWhenShown(tmux, "y:Send", "y"));
    ASSERT_EQ(tmux.WaitForExit(kWaitSeconds), 0) << tmux.Capture();
  }

  // The body of the mail the stand-in sendmail kept.
  std::string SentBody() {
    std::string mail = at.folder.ReadFile("home/sent.mail");
    size_t body = mail.find("\n\n");
    return body == std::string::npos ? std::string() : mail.substr(body + 2);
  }

  ReaderHome at;
  TmuxSession tmux{at.folder.Path()};
};

TEST_P(MuttTest, TheReaderScriptAsEditorTagsTheMail) {
  WriteMuttrc("set editor=\"" + at.Wrapper("prepend.sh") + "\"\n");
  StartComposing();
  // The reader waits for its editor with Ctrl-Z blocked: stopping would
  // hang the terminal, so Ctrl-Z does nothing here and the question stays.
  ASSERT_TRUE(AnswerWhenShown(tmux, "Type of Tagline Selection:", "C-z"));
  tmux.Keys("r");
  Send();
  std::string body = SentBody();
  EXPECT_EQ(body.substr(0, kWritten.size() + 2), kWritten + "\n\n") << body;
  bool eitherTagline = body.find("\n" + Padded(kTagline) + "\n" + kAdvertisement + "\n") !=
                           std::string::npos ||
                       body.find("\n" + Padded(kBoardTagline) + "\n" + kAdvertisement + "\n") !=
                           std::string::npos;
  EXPECT_TRUE(eitherTagline) << body;
  EXPECT_FALSE(at.folder.Exists("lorvane/LORVANE.DAT"));
}

// An edit that changes nothing is an aborted one: Lorvane adds nothing, and
// the reader then throws the unchanged mail away without sending it.
TEST_P(MuttTest, AnAbortedEditGetsNoTaglineAndNothingIsSent) {
  WriteMuttrc("set editor=\"" + at.Wrapper("unchanged.sh") + "\"\n");
  at.Script("home/unchanged.sh", "exit 0\n");
  StartComposing();
  ASSERT_GE(tmux.WaitForExit(kWaitSeconds), 0) << tmux.Capture();  // mutt's code for an abort
  EXPECT_NE(tmux.Capture().find("Message wasn't changed.  No tagline will be added."), std::string::npos)
      << tmux.Capture();
  EXPECT_FALSE(at.folder.Exists("home/sent.mail"));
  EXPECT_FALSE(at.folder.Exists("lorvane/LORVANE.DAT"));
}

// The print switch as the signature: the reader puts what Lorvane prints
// below the mail before the editor opens it.
TEST_P(MuttTest, ThePrintSwitchAsSignaturePipeSignsTheMail) {
  WriteMuttrc("set editor=\"" + at.home + "/prepend.sh\"\nset sig_dashes=no\n"
              "set signature=\"cd " + Quoted(at.lorvane) + " && exec ./LORVANE.EXE -PRINT|\"\n");
  StartComposing();
  Send();
  std::string body = SentBody();
  EXPECT_EQ(body.rfind(kWritten + "\n", 0), 0u) << body;
  bool eitherTagline = body.find("\n\n\n... " + kTagline + "\n" + kAdvertisement + "\n") != std::string::npos ||
                       body.find("\n\n\n... " + kBoardTagline + "\n" + kAdvertisement + "\n") !=
                           std::string::npos;
  EXPECT_TRUE(eitherTagline) << body;
  EXPECT_EQ(body.find('\r'), std::string::npos) << body;
}

INSTANTIATE_TEST_SUITE_P(Readers, MuttTest, testing::Values("mutt", "neomutt"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

// slrn -----------------------------------------------------------------------

// A news spool of slrnpull's layout with one group and one article; slrn
// spools what it posts in out.going, stuffed for NNTP as slrnpull sends it:
// a line that starts with a dot carries one more.
struct NewsSpool {
  explicit NewsSpool(ReaderHome& at) : at(at) {
    for (const char* folder : {"/out.going", "/data", "/news/local/test"}) {
      fs::create_directories(root + folder);
    }
    at.folder.WriteFile("pull/data/active", "local.test 0000000001 0000000001 y\n");
    at.folder.WriteFile("pull/data/newsgroups", "local.test\tA group for trials\n");
    at.folder.WriteFile("pull/news/local/test/1",
                        "From: Dave Example <dave@example.org>\nNewsgroups: local.test\n"
                        "Subject: Welcome\nMessage-ID: <1@example.org>\n"
                        "Date: Thu, 24 Dec 2026 05:00:00 +0000\n\nWelcome to the group.\n");
    at.folder.WriteFile("home/jnewsrc", "local.test:\n");
    at.folder.WriteFile("home/slrnrc",
                        "set use_slrnpull 1\nset server_object \"spool\"\nset post_object \"slrnpull\"\n"
                        "set spool_inn_root \"" + root + "\"\nset spool_root \"" + root + "/news\"\n"
                        "set spool_nov_root \"" + root + "/news\"\n"
                        "set spool_active_file \"data/active\"\n"
                        "set spool_newsgroups_file \"data/newsgroups\"\n"
                        "set spool_check_up_on_nov 1\nset read_active 1\n"
                        "set hostname \"example.org\"\nset username \"me\"\nset realname \"Me\"\n"
                        "set post_editor_command \"" + at.Wrapper("append.sh") + " '%s'\"\n");
  }

  // The one article posted, unstuffed.
  std::string Posted() {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(root + "/out.going")) {
      files.push_back(entry.path());
    }
    if (files.size() != 1) return "(" + std::to_string(files.size()) + " articles)";
    std::string article = at.folder.ReadFile(fs::relative(files[0], at.folder.Path()).string());
    std::string unstuffed;
    size_t start = 0;
    while (start < article.size()) {
      size_t end = article.find('\n', start);
      end = end == std::string::npos ? article.size() : end + 1;
      bool stuffed = article.compare(start, 2, "..") == 0;
      unstuffed += article.substr(stuffed ? start + 1 : start, end - (stuffed ? start + 1 : start));
      start = end;
    }
    return unstuffed;
  }

  ReaderHome& at;
  std::string root = at.folder.Path() + "/pull";
};

// Posting a follow-up of its own: the article slrn hands to the editor
// starts with its headers, which the suggestion passes over, so the words
// the user wrote find the tagline about the board.
TEST(Slrn, TheReaderScriptAsEditorTagsTheArticlePostedToTheSpool) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  if (!Installed("slrn")) GTEST_SKIP() << "slrn is not installed";
  ReaderHome at;
  NewsSpool spool(at);
  TmuxSession tmux(at.folder.Path());
  at.Start(tmux, "SLRNPULL_ROOT=" + Quoted(spool.root),
           "slrn --spool -f " + Quoted(at.home + "/jnewsrc") + " -i " + Quoted(at.home + "/slrnrc"));
  ASSERT_TRUE(AnswerWhenShown(tmux, "local.test", "p"));
  ASSERT_TRUE(AnswerWhenShown(tmux, "want to post?", "y"));
  ASSERT_TRUE(AnswerWhenShown(tmux, "Newsgroup:", "Enter"));
  ASSERT_TRUE(AnswerWhenShown(tmux, "Subject:", "-l 'Tagline trials'"));
  tmux.Keys("Enter");

  ASSERT_TRUE(AnswerWhenShown(tmux, "Type of Tagline Selection:", "s"));
  ASSERT_TRUE(tmux.WaitFor("Message content:", kWaitSeconds)) << tmux.Capture();
  std::string content = tmux.Capture();
  EXPECT_NE(content.find("1. BOARD"), std::string::npos) << content;
  EXPECT_NE(content.find("2. AGAIN"), std::string::npos) << content;
  EXPECT_EQ(content.find("TRIALS"), std::string::npos) << content;  // the Subject: header
  tmux.Keys("Enter");  // Suggest Taglines
  ASSERT_TRUE(AnswerWhenShown(tmux, "Select the desired tagline", "Enter"));
  ASSERT_TRUE(AnswerWhenShown(tmux, "Post the message?", "y"));
  ASSERT_TRUE(AnswerWhenShown(tmux, "Posting...done.", "q"));

  std::string article = spool.Posted();
  EXPECT_NE(article.find("Newsgroups: local.test\n"), std::string::npos) << article;
  EXPECT_NE(article.find("Subject: Tagline trials\n"), std::string::npos) << article;
  EXPECT_NE(article.find("\n" + kWritten + "\n\n" + Padded(kBoardTagline) + "\n" + kAdvertisement + "\n"),
            std::string::npos)
      << article;
  EXPECT_FALSE(at.folder.Exists("lorvane/LORVANE.DAT"));
}

}  // namespace
