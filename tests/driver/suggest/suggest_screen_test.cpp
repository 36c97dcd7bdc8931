/*
 * Feeds keys to the content screen on a headless console and checks the rows, the colours and the
 * word list it leaves. The screen lists the words with a menu below, and picking a menu entry for
 * excluding or deleting opens a word picker in place of the list. It changes the caller's list
 * directly and empties an entry instead of removing it, so the remaining words keep their numbers.
 * MenuCursor is shared by menu and picker: where one is left decides where the next opens, and the
 * key sequences depend on that.
 */
#include "driver/suggest/suggest_screen.h"

#include <string>
#include <vector>

#include "console/console.h"
#include "tests/driver/suggest/suggest_fixture.h"
#include "tests/support/test_folder.h"

namespace suggest_test {
namespace {

using console::headless::Dump;
using screen_expect::ColoursAt;
using screen_expect::FeedWhenWaiting;
using screen_expect::RowIs;
using testing_support::ExitCodeOf;

const std::string kUp = console::headless::Key(console::kUp);

// RunContentScreen edits the list it is given, so Run works on its own copy and returns the
// result. Tests that look at the screen during the run feed their keys themselves.
class SuggestScreenTest : public SuggestTest {
 protected:
  // Runs the screen with keys fed one per wait; screens[i] is the screen the
  // program waited on before key i.
  driver::WordList Run(driver::WordList content, std::vector<std::string> keys) {
    screens.clear();
    FeedWhenWaiting(std::move(keys), [this](size_t) { screens.push_back(Dump()); });
    driver::RunContentScreen(content);
    console::headless::OnKeyWait(nullptr);
    return content;
  }
  std::vector<std::string> screens;
};

// Three words fill rows 2 to 4, a blank row follows and the menu starts on row 6. Afterwards only
// the chosen caption remains, with the cursor below it and MenuCursor back at 0.
TEST_F(SuggestScreenTest, ShowsTheWordsAndTheMenuAndReturnsOnSuggest) {
  driver::WordList content = {"ZEBRA", "TAGLINE", "MODEM"};
  FeedWhenWaiting({kEnter}, [](size_t i) {
    if (i != 0) return;
    EXPECT_TRUE(RowIs(1, "Message content:"));
    EXPECT_TRUE(ColoursAt(1, 1, "FFFFFFFFFFFFFFFF"));
    EXPECT_TRUE(RowIs(2, "1. ZEBRA"));
    EXPECT_TRUE(ColoursAt(1, 2, "BBBEEEEE"));
    EXPECT_TRUE(RowIs(4, "3. MODEM"));
    EXPECT_TRUE(RowIs(5, ""));
    EXPECT_TRUE(RowIs(6, "Suggest Taglines"));
    EXPECT_TRUE(RowIs(7, "Select word to add to exclude list"));
    EXPECT_TRUE(RowIs(8, "Delete word from content list"));
  });
  driver::RunContentScreen(content);
  EXPECT_EQ(content, (driver::WordList{"ZEBRA", "TAGLINE", "MODEM"}));
  EXPECT_TRUE(RowIs(6, "Suggest Taglines"));
  EXPECT_TRUE(ColoursAt(1, 6, "FFFFFFFFFFFFFFFF"));
  EXPECT_TRUE(RowIs(7, ""));
  EXPECT_EQ(console::WhereY(), 7);
  EXPECT_EQ(console::MenuCursor, 0);
}

TEST_F(SuggestScreenTest, EscapeInTheMenuShowsTheSameScreenAgain) {
  // The Down before Escape matters: if the menu kept that position, the final Enter would open the
  // exclude picker instead of ending the screen.
  driver::WordList content = Run({"ZEBRA", "MODEM"}, {kDown, kEsc, kEnter});
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_EQ(screens[2], screens[0]);  // the menu reopens on its first caption
  EXPECT_EQ(content, (driver::WordList{"ZEBRA", "MODEM"}));
}

TEST_F(SuggestScreenTest, DeletingAWordEmptiesItsEntry) {
  std::vector<std::string> looks;
  // Two Downs and Enter choose deleting, which leaves MenuCursor at 2, so the picker opens on
  // MODEM and Up moves to TAGLINE. Taking that word leaves the cursor at 1, and one more Up
  // reaches "Suggest Taglines".
  FeedWhenWaiting({kDown, kDown, kEnter, kUp, kEnter, kUp, kEnter}, [&](size_t i) {
    if (i == 3) {  // the word picker, opened in place of the list on MenuCursor 2
      EXPECT_TRUE(RowIs(2, "ZEBRA"));
      EXPECT_TRUE(RowIs(4, "MODEM"));
      EXPECT_TRUE(RowIs(6, "Delete word from content list"));
      EXPECT_TRUE(ColoursAt(1, 6, "FFFFFF"));
    }
    if (i == 5) {
      EXPECT_TRUE(RowIs(3, "2. ****DELETED****"));
      EXPECT_TRUE(ColoursAt(1, 3, "BBBEEEEEEEEEEEEEEE"));
      EXPECT_TRUE(RowIs(6, "Suggest Taglines"));  // the old answer is gone
    }
  });
  driver::WordList content = {"ZEBRA", "TAGLINE", "MODEM"};
  driver::RunContentScreen(content);
  EXPECT_EQ(content, (driver::WordList{"ZEBRA", "", "MODEM"}));
}

TEST_F(SuggestScreenTest, AnExcludedWordIsAppendedAnnouncedAndEmptied) {
  folder.WriteFile("LORVANE.WRD", "MODEM\r\n");
  // The exclude entry is number 1 in the menu, so the picker opens on TAGLINE and a second Enter
  // takes it. The "x" only answers the pause below the notice.
  FeedWhenWaiting({kDown, kEnter, kEnter, "x", kUp, kEnter}, [&](size_t i) {
    if (i == 3) {  // waiting in PressAKey below the notice
      EXPECT_TRUE(RowIs(8, "TAGLINE has been added to the exclude word file LORVANE.WRD"));
      EXPECT_TRUE(ColoursAt(1, 8, "BBBBBBBF"));
      // Column 48 is the blank before the file name and still has the colour of the sentence; the
      // eleven E's cover LORVANE.WRD.
      EXPECT_TRUE(ColoursAt(48, 8, "FEEEEEEEEEEE"));
      EXPECT_TRUE(RowIs(9, ""));
      EXPECT_NE(console::headless::RowTrimmed(10).find("Press a key"), std::string::npos);
    }
    if (i == 4) {
      EXPECT_TRUE(RowIs(3, "2. ****DELETED****"));
      EXPECT_TRUE(RowIs(8, "Delete word from content list"));  // the menu again
      EXPECT_TRUE(RowIs(10, ""));
    }
  });
  driver::WordList content = {"ZEBRA", "TAGLINE", "MODEM"};
  driver::RunContentScreen(content);
  EXPECT_EQ(content, (driver::WordList{"ZEBRA", "", "MODEM"}));
  EXPECT_EQ(folder.ReadFile("LORVANE.WRD"), "MODEM\r\nTAGLINE\r\n");
}

TEST_F(SuggestScreenTest, EmptiedEntriesAndEscapeInThePickerChangeNothing) {
  // Without LORVANE.WRD any append would end the run.
  auto code = ExitCodeOf([&] {
    driver::WordList content = Run({"ZEBRA", ""}, {kDown, kEnter, kEnter,  // exclude the emptied entry
                                                   kEnter, kEsc,  // the picker left with Escape
                                                   kDown, kDown, kEnter, kDown, kEnter,  // delete it
                                                   kUp, kEnter});
    EXPECT_EQ(content, (driver::WordList{"ZEBRA", ""}));
  });
  EXPECT_EQ(code, std::nullopt);
  EXPECT_FALSE(folder.Exists("LORVANE.WRD"));
}

TEST_F(SuggestScreenTest, AnEmptyListOffersNothingToPick) {
  driver::WordList content = Run({}, {kDown, kEnter, kDown, kDown, kEnter, kEnter});
  EXPECT_TRUE(content.empty());
  // Without words the blank row moves up to row 2 and the menu to row 3, against row 6 with three
  // words.
  EXPECT_TRUE(RowIs(1, "Message content:"));
  EXPECT_TRUE(RowIs(2, ""));
  EXPECT_TRUE(RowIs(3, "Suggest Taglines"));
}

TEST_F(SuggestScreenTest, NoticesWrittenBeforeTheScreenStayAboveIt) {
  // The screen starts at the cursor row, not at the top: two notices move the heading to row 3 and
  // the menu for one word to row 6.
  console::WriteLn("first notice");
  console::WriteLn("second notice");
  Run({"ZEBRA"}, {kEnter});
  EXPECT_TRUE(RowIs(1, "first notice"));
  EXPECT_TRUE(RowIs(2, "second notice"));
  EXPECT_TRUE(RowIs(3, "Message content:"));
  EXPECT_TRUE(RowIs(4, "1. ZEBRA"));
  EXPECT_TRUE(RowIs(6, "Suggest Taglines"));
}

}  // namespace
}  // namespace suggest_test
