// A suggestion through a real terminal: LORVANE.EXE -ADD3 on a message, the
// content list pruned by hand, a word added to the exclude list, and the
// tagline picked from the suggestions put into the message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config_record.h"
#include "database/tagline_record.h"
#include "tests/support/fixture_files.h"
#include "tests/support/test_folder.h"
#include "tests/support/tmux_session.h"

namespace {

using testing_support::TestFolder;
using testing_support::TmuxSession;

std::string ConfigBytes() {
  // The lists stand still, so captures are stable.
  return testing_support::ConfigFileBytes([](config::ConfigRecord& record) { record.RippleSpeed = 0; });
}

TEST(SuggestE2E, APrunedContentListLeadsToTheTaglineInTheMessage) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TestFolder folder;
  folder.WriteFile("LORVANE.CFG", ConfigBytes());
  folder.WriteFile("LORVANE.TLN", testing_support::DatabaseFileBytes({"My modem hums all night", "A zebra in the echo",
                                           "The sysop is asleep", "Zebra and modem, together"}));
  folder.WriteFile("LORVANE.WRD", "; words that never count\r\nTHERE\r\n");
  folder.WriteFile("MSG.TXT",
                   "There was a zebra and a modem.\r\nThe sysop saw the zebra, there, and the modem.\r\n"
                   "Sysop, zebra, modem, sysop.\r\n--- GoldED\r\n * Origin: Far (2:3/4)\r\n");
  TmuxSession tmux(folder.Path());
  tmux.Start("-ADD3 MSG.TXT");
  ASSERT_TRUE(tmux.WaitFor("Type of Tagline Selection:")) << tmux.Capture();
  tmux.Keys("s");
  ASSERT_TRUE(tmux.WaitFor("3. SYSOP")) << tmux.Capture();
  EXPECT_NE(tmux.Capture().find("Message content:\n1. ZEBRA\n2. MODEM\n3. SYSOP\n"), std::string::npos)
      << tmux.Capture();

  tmux.Keys("Down Down Enter");  // Delete word from content list; the picker opens on SYSOP
  ASSERT_TRUE(tmux.WaitFor("Delete word from content list\n")) << tmux.Capture();
  tmux.Keys("Up Enter");  // MODEM
  ASSERT_TRUE(tmux.WaitFor("2. ****DELETED****")) << tmux.Capture();

  tmux.Keys("Enter");  // Select word to add to exclude list, open on the emptied entry
  ASSERT_TRUE(tmux.WaitFor("Select word to add to exclude list\n")) << tmux.Capture();
  tmux.Keys("Down Enter");  // SYSOP
  ASSERT_TRUE(tmux.WaitFor("SYSOP has been added to the exclude word file LORVANE.WRD")) << tmux.Capture();
  EXPECT_EQ(folder.ReadFile("LORVANE.WRD"), "; words that never count\r\nTHERE\r\nSYSOP\r\n");
  tmux.Keys("x");  // Press a key
  ASSERT_TRUE(tmux.WaitFor("3. ****DELETED****")) << tmux.Capture();

  tmux.Keys("Up Up Enter");  // Suggest Taglines
  ASSERT_TRUE(tmux.WaitFor("Select the desired tagline and press ENTER.")) << tmux.Capture();
  EXPECT_EQ(folder.ReadFile("SUGGEST.TLN"), testing_support::DatabaseFileBytes({"A zebra in the echo", "Zebra and modem, together"}));
  tmux.Keys("Enter");
  ASSERT_EQ(tmux.WaitForExit(), 0) << tmux.Capture();

  std::string message = folder.ReadFile("MSG.TXT");
  EXPECT_NE(message.find("\r\n... A zebra in the echo   "), std::string::npos) << message;
  // The count is that of the database the suggestions came from.
  EXPECT_NE(message.find("with 4 taglines.\r\n--- GoldED\r\n"), std::string::npos) << message;
}

}  // namespace
