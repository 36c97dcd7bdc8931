// Stealing through a real terminal: LORVANE.EXE in tmux, a file of exported
// messages in the styles of several readers, and the answers a person gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config_record.h"
#include "database/tagline_record.h"
#include "tests/support/test_folder.h"
#include "tests/support/tmux_session.h"

namespace {

using testing_support::TestFolder;
using testing_support::TmuxSession;

// Drives one stealing session from the first prompt to the program's exit and compares the
// database before and after. ConfigBytes and DatabaseBytes build the files the program starts
// from, and DatabaseTexts turns the resulting file back into texts. Each key is sent only after an
// earlier prompt or candidate has appeared, or as part of the edit begun there, so an answer
// cannot land on the wrong question.
const std::vector<std::string> kDatabase = {"Seen on a bumper.", "Two wrongs don't make a right."};

std::string ConfigBytes() {
  config::ConfigRecord record = config::DefaultConfig();
  record.OpeningScreen = false;
  record.RippleSpeed = 0;  // the candidate stands still for the captures
  // The test writes the file as exported.msg, so the run gets to the steal prompt only if the
  // lookup ignores letter case.
  record.ImportFileName = "EXPORTED.MSG";
  config::ConfigBytes bytes = config::EncodeConfig(record);
  return std::string(bytes.begin(), bytes.end());
}

// The database is plain records one after another with no header, so joining the encoded records
// gives a complete file.
std::string DatabaseBytes(const std::vector<std::string>& texts) {
  std::string bytes;
  for (const std::string& text : texts) {
    database::RecordBytes record = database::EncodeRecord(database::NewRecord(text));
    bytes.append(record.begin(), record.end());
  }
  return bytes;
}

// The bound stops before a partial record at the end, so stray bytes there are not decoded. Only
// the text of a record is compared, not its other fields.
std::vector<std::string> DatabaseTexts(const std::string& bytes) {
  std::vector<std::string> texts;
  for (size_t at = 0; at + database::kRecordSize <= bytes.size(); at += database::kRecordSize) {
    database::RecordBytes record;
    std::copy_n(bytes.begin() + at, database::kRecordSize, record.begin());
    texts.push_back(database::DecodeRecord(record).Text);
  }
  return texts;
}

// Four messages as readers export them; the lower-case name is found too.
const std::string kMessages =
    "From: Joe Bloggs                To: All\r\n"
    "Subj: Modems\r\n"
    "> Anyone got a modem? ... asked Bob\r\n"
    "Mine is for sale.\r\n"
    "\r\n"
    "... A clean desk is a sign of a cluttered drawer.\r\n"
    "--- Blue Wave/DOS v2.12\r\n"
    " * Origin: Joe's Place (1:234/5)\r\n"
    "\r\n"
    "From: Ann Other                 To: Joe Bloggs\r\n"
    "Hello Joe!\r\n"
    " \xFE SLMR 2.1a \xFE Windows: just another pane in the glass.\r\n"
    " * Origin: Ann's Attic (2:345/6)\r\n"
    "\r\n"
    " * RM 1.3 * I used to have a handle on life, but it broke.\n"
    " * Origin: Somewhere (3:456/7)\n"
    "\n"
    " X SLMR 2.1a X Never trust an atom, they make up everything.\r\n"
    "... OFFLINE 1.54 SEEN ON A BUMPER!!\r\n"
    "... Brand new after Always Yes.\r\n";

TEST(StealE2E, AnswersThroughTheTerminalDecideWhatTheDatabaseGains) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TestFolder folder;
  folder.WriteFile("LORVANE.CFG", ConfigBytes());
  folder.WriteFile("LORVANE.TLN", DatabaseBytes(kDatabase));
  folder.WriteFile("exported.msg", kMessages);
  TmuxSession tmux(folder.Path());
  tmux.Start("-NOASK");
  ASSERT_TRUE(tmux.WaitFor("Found new taglines to steal.")) << tmux.Capture();
  ASSERT_TRUE(tmux.WaitFor("Steal taglines:")) << tmux.Capture();
  tmux.Keys("y");
  ASSERT_TRUE(tmux.WaitFor("A clean desk is a sign of a cluttered drawer.")) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitFor("Save this tagline? [Edit/Yes/No/Always Yes/Quit]")) << tmux.Capture();
  // The editor opens with the cursor behind the text: BSpace removes the full stop and the typed
  // character takes its place, so "drawer." is saved as "drawer!". The -l makes tmux send the
  // character literally instead of looking it up as a key name.
  tmux.Keys("e");
  tmux.Keys("BSpace");
  tmux.Keys("-l '!'");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("Windows: just another pane in the glass.")) << tmux.Capture();
  tmux.Keys("y");
  ASSERT_TRUE(tmux.WaitFor("I used to have a handle on life, but it broke.")) << tmux.Capture();
  tmux.Keys("n");
  ASSERT_TRUE(tmux.WaitFor("Never trust an atom, they make up everything.")) << tmux.Capture();
  // Always Yes saves this candidate and the later ones without asking. Of the two that remain,
  // SEEN ON A BUMPER!! matches a stored tagline apart from case and punctuation and is not added;
  // the other one is.
  tmux.Keys("a");
  ASSERT_TRUE(tmux.WaitFor("Delete this stolen taglines file:")) << tmux.Capture();
  // The message file must still be whole while the question is open; only the y below deletes it.
  EXPECT_EQ(folder.ReadFile("exported.msg"), kMessages);
  tmux.Keys("y");
  ASSERT_EQ(tmux.WaitForExit(), 0) << tmux.Capture();
  EXPECT_FALSE(folder.Exists("exported.msg"));
  // New taglines follow the two old ones in the order they were found. The one answered with n is
  // missing, which leaves 2 + 4 = 6 records.
  std::vector<std::string> expected = kDatabase;
  expected.insert(expected.end(), {"A clean desk is a sign of a cluttered drawer!",
                                   "Windows: just another pane in the glass.",
                                   "Never trust an atom, they make up everything.",
                                   "Brand new after Always Yes."});
  EXPECT_EQ(DatabaseTexts(folder.ReadFile("LORVANE.TLN")), expected);
}

}  // namespace
