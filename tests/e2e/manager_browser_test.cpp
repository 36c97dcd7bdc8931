// The browser of the built program on a real terminal (tmux): its screen
// cell for cell, and a session that searches, edits, adds, deletes and
// undeletes, switches slots and picks a tagline into the export file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config_record.h"
#include "console/cp437.h"
#include "database/tagline_record.h"
#include "tests/support/fixture_files.h"
#include "tests/support/test_folder.h"
#include "tests/support/tmux_session.h"

namespace {

using testing_support::TestFolder;
using testing_support::TmuxSession;

// Drives the built program through a tmux pane and compares what the pane shows with rows rebuilt
// here from code page 437 bytes. The fixture writes a configuration and two databases, starts the
// program and presses u to reach the browser, so each test begins on tagline 1 of the first slot.
// From there keys go in and the captured screen comes back, with a wait for the expected text
// before the next key. The files are read only once the program has exited.
std::string ConfigBytes() {
  return testing_support::ConfigFileBytes([](config::ConfigRecord& record) {
    record.RippleSpeed = 0;
    record.SpotlightSpeed = 0;
    record.ShowAdvertisement = false;
    record.TaglineFiles[0] = "LORVANE.TLN";
    record.TaglineFiles[1] = "SECOND.TLN";
    record.ExportFileName = "T";
  });
}

std::string Database(int count) {
  std::string bytes;
  // Counts from 1 so that the number in a text is its place in the browser; number 10 differs to
  // give the search a single hit.
  for (int i = 1; i <= count; ++i)
    bytes += testing_support::RecordFileBytes(i == 10 ? "The bell rings twice" : "Tagline " + std::to_string(i));
  return bytes;
}

std::vector<std::string> Lines(const std::string& capture) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < capture.size()) {
    size_t end = capture.find('\n', start);
    if (end == std::string::npos) end = capture.size();
    lines.push_back(capture.substr(start, end - start));
    start = end + 1;
  }
  // Pads a short capture with empty rows, or cuts a long one, so that indexes 0 to 24 are valid
  // whatever was captured.
  lines.resize(25);
  return lines;
}

// A row of code page 437 cells as the terminal shows it, trailing blanks
// dropped as capture-pane drops them.
std::string Shown(std::string cells) {
  while (!cells.empty() && cells.back() == ' ') cells.pop_back();
  return console::Cp437ToUtf8(cells);
}

// count must not be negative: the cast would turn it into a huge length and the string constructor
// would throw.
std::string Cells(int count, char c) { return std::string(static_cast<size_t>(count), c); }

class ManagerE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip leaves SetUp here and the test body does not run, so tmux is not used while null.
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    folder.WriteFile("LORVANE.CFG", ConfigBytes());
    folder.WriteFile("LORVANE.TLN", Database(20));
    folder.WriteFile("SECOND.TLN", testing_support::RecordFileBytes("From the second file") + testing_support::RecordFileBytes("Another one"));
    tmux = std::make_unique<TmuxSession>(folder.Path());
    tmux->Start("");
    ASSERT_TRUE(tmux->WaitFor("Type of Tagline Selection")) << tmux->Capture();
    tmux->Keys("u");
    ASSERT_TRUE(tmux->WaitFor("Select the desired tagline and press ENTER.")) << tmux->Capture();
  }

  // Sends keys and waits for text to show; false with the screen in the log.
  ::testing::AssertionResult Step(const std::string& keys, const std::string& text) {
    tmux->Keys(keys);
    if (tmux->WaitFor(text, 10)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "after " << keys << " no \"" << text << "\" on\n"
                                         << tmux->Capture();
  }

  TestFolder folder;
  // Built in SetUp once the files are written; declared after folder, so it is destroyed first.
  std::unique_ptr<TmuxSession> tmux;
};

TEST_F(ManagerE2E, BrowserScreenMatchesTheLayoutCellForCell) {
  std::vector<std::string> rows = Lines(tmux->Capture());
  const std::string path = folder.Path() + "/LORVANE.TLN";
  const std::string title = "The Lorvane  v1.00";
  const std::string counter = "Tagline 1 of 20";
  // The row is 76 cells wide: 18 of title, 43 blanks and 15 of counter.
  EXPECT_EQ(
      rows[0],
      Shown(title + Cells(76 - static_cast<int>(title.size() + counter.size()), ' ') + counter));
  // Again 76 cells: 8 around the path, 66 shared by the path and its rule, 2 at the end. The path
  // must therefore fit in 66 characters.
  EXPECT_EQ(rows[1], Shown("\xDA\xFA\xC4\xC4\xB4 " + path + " \xC3" +
                           Cells(66 - static_cast<int>(path.size()), '\xC4') + "\xFA\xBF"));
  const std::string sides = "||::\xFA\xFA   \xFA\xFA::||";
  for (int line = 1; line <= 15; ++line) {
    std::string text = line == 10 ? "The bell rings twice" : "Tagline " + std::to_string(line);
    std::string cells;
    char side = sides[line - 1];
    cells = std::string(1, side) + " " + text + Cells(73 - static_cast<int>(text.size()), ' ') +
            (side == ' ' ? ' ' : side);
    EXPECT_EQ(rows[line + 1], Shown(cells)) << "window line " << line;
  }
  std::string slots;
  // Nine one-digit slots take 18 cells and sixteen two-digit ones 48; these 66 leave one rule cell
  // before the corner.
  for (int n = 1; n <= 25; ++n) slots += std::to_string(n) + " ";
  EXPECT_EQ(rows[17],
            Shown("\xC0\xFA\xC4\xC4\xB4 " + slots + "\xC3" + Cells(1, '\xC4') + "\xFA\xD9"));
  EXPECT_EQ(rows[18],
            " (E)dit tagline   (D)elete tagline  (U)ndelete tagline  (S)earch for tagline");
  EXPECT_EQ(rows[19],
            " (R)andom tagline (A)dd tagline     (M)aintenance menu  (C)onfiguration menu");
  EXPECT_EQ(rows[20], " (G)o to tagline #(T)agline file    e(X)port taglines   (F)unny taglines");
  EXPECT_EQ(rows[21], "");
  EXPECT_EQ(rows[22], "Select the desired tagline and press ENTER.");
  // Colours: the cursor bar white on red, the first slot yellow on blue.
  std::string colours = tmux->CaptureColours();
  // The bar spans the whole text width, 9 characters and 64 blanks, before the edge goes back to
  // red on black.
  EXPECT_NE(colours.find("\x1b[97m\x1b[41mTagline 1" + std::string(64, ' ') + "\x1b[31m\x1b[40m|"),
            std::string::npos)
      << colours;
  EXPECT_NE(colours.find("\x1b[93m\x1b[44m 1 \x1b[40m2 3"), std::string::npos) << colours;
}

TEST_F(ManagerE2E, BrowseSearchEditAddDeleteSwitchAndPick) {
  ASSERT_TRUE(Step("Down Down", "Tagline 3 of 20"));
  ASSERT_TRUE(Step("s", "Enter string to search for"));
  // -l makes tmux send the letters as text, not as key names. The prompt shows them in upper case,
  // yet the search finds the lower-case bell.
  ASSERT_TRUE(Step("-l bell", "BELL"));
  ASSERT_TRUE(Step("Enter", "Search from:"));
  ASSERT_TRUE(Step("b", "Continue search:"));
  EXPECT_NE(tmux->Capture().find("Tagline 10 of 20"), std::string::npos);
  ASSERT_TRUE(Step("n", "Select the desired tagline"));

  ASSERT_TRUE(Step("e", "Enter tagline number 10:"));
  // This prompt was already showing, so the effect of Home is seen in the next step, where the new
  // text lands before the old.
  ASSERT_TRUE(Step("Home", "Enter tagline number 10:"));
  ASSERT_TRUE(Step("-l 'Hear: '", "Hear: The bell"));
  ASSERT_TRUE(Step("Enter", "Select the desired tagline"));

  ASSERT_TRUE(Step("a", "Enter tagline number 21:"));
  ASSERT_TRUE(Step("-l 'Freshly added'", "Freshly added"));
  ASSERT_TRUE(Step("Enter", "Tagline 21 of 21"));
  // Acts on tagline 21, where adding left the cursor.
  ASSERT_TRUE(Step("d", "------> TAGLINE DELETED <------"));
  ASSERT_TRUE(Step("u", "Freshly added"));

  ASSERT_TRUE(Step("Right", "From the second file"));
  EXPECT_NE(tmux->Capture().find("SECOND.TLN"), std::string::npos);
  // Coming back to the first slot starts at tagline 1 again, not at 21 where the cursor was.
  ASSERT_TRUE(Step("Left", "Tagline 1 of 21"));

  ASSERT_TRUE(Step("Down", "Tagline 2 of 21"));
  // Enter ends the program, so the test waits for the exit instead of for a text.
  tmux->Keys("Enter");
  EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->Capture();
  // The line end is part of the match, so "Tagline 20" could not pass for "Tagline 2".
  EXPECT_NE(folder.ReadFile("T").find("... Tagline 2\r\n"), std::string::npos)
      << folder.ReadFile("T");

  const std::string database = folder.ReadFile("LORVANE.TLN");
  // Stops here on a wrong size, since the offsets below count on 21 records of 77 bytes, 1617 in
  // all.
  ASSERT_EQ(database.size(), 21u * 77);
  // Records count from 0 in the file: tagline 10 starts at 9 * 77 = 693.
  EXPECT_EQ(database.substr(9 * 77, 77), testing_support::RecordFileBytes("Hear: The bell rings twice"));
  EXPECT_EQ(database.substr(20 * 77, 77), testing_support::RecordFileBytes("Freshly added"));
}

TEST_F(ManagerE2E, EscapeLeavesAnEmptyExportFileAndEndsWithZero) {
  tmux->Keys("Escape");
  EXPECT_EQ(tmux->WaitForExit(), 0) << tmux->Capture();
  EXPECT_TRUE(folder.Exists("T"));
  EXPECT_EQ(folder.ReadFile("T"), "");
  EXPECT_NE(tmux->Capture().find("ESC pressed!  Lorvane aborted!"), std::string::npos);
}

}  // namespace
