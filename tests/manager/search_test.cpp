// S: searching the database.
#include <gtest/gtest.h>

#include <string>

#include "manager/search.h"
#include "tests/manager/manager_fixture.h"

namespace manager_test {
namespace {

using console::kDown;
using console::kEscape;
using screen_expect::BackgroundsAt;
using screen_expect::ColoursAt;
using screen_expect::TextAt;

// Searches from the browser and checks where the cursor lands, what is highlighted and how the
// search ends. A search asks for the text, then for the starting point, and stops at each hit to
// ask whether to go on. The last two tests call the search directly on a drawn screen instead of
// going through the browser's loop.
const std::string kEscKey(1, kEscape);
const std::string kBeginning = "B";
const std::string kCurrent = "C";

class SearchTest : public ManagerTest {};

TEST_F(SearchTest, CapitalsFindLowerCaseAndTheHitIsHighlighted) {
  // The only match is record 31 of 36, so the window top must become 31 - 15 = 16.
  std::string bytes = Numbered(30) + Stored("For whom the bell tolls") + Numbered(5);
  OpenDatabase(bytes);
  Browse({"s", "bell\r", kBeginning, "n", kEscKey}, [&](size_t i) {
    if (i == 1) {
      EXPECT_TRUE(TextAt(2, 8, "Enter string to search for:   Press ESC to abort."));
      EXPECT_TRUE(ColoursAt(2, 8, std::string(26, 'E') + "B" + std::string(8, 'E') + "BBBBB"));
    }
    if (i == 2) {
      EXPECT_TRUE(TextAt(2, 9, "BELL ")) << "typed letters are capitals";
      EXPECT_TRUE(TextAt(2, 11, "Search from: Beginning \xB3 Current Position"));
    }
    if (i == 3) {
      EXPECT_EQ(WindowTop(), 16);
      EXPECT_EQ(CursorRow(), 15);
      EXPECT_TRUE(TextAt(3, 17, "For whom the bell tolls"));
      // The match starts at character 14, so it begins in column 16; the check starts one column
      // earlier to see that the blank before it is not highlighted.
      EXPECT_TRUE(BackgroundsAt(15, 17, "04444000")) << "the match, at column p + 2";
      EXPECT_TRUE(ColoursAt(16, 17, "FFFF"));
      EXPECT_TRUE(TextAt(61, 1, "Tagline 31 of 36"));
      EXPECT_TRUE(TextAt(2, 23, "Continue search: Yes \xB3 No"));
    }
    if (i == 4) {
      EXPECT_EQ(WindowTop(), 16) << "the browser stays at the hit";
      // Ending the search replaces the highlight on the match with the usual bar over 73 columns.
      EXPECT_TRUE(BackgroundsAt(3, 17, std::string(73, '4'))) << "the cursor bar";
      EXPECT_TRUE(TextAt(1, 23, "Select the desired"));
    }
  });
}

TEST_F(SearchTest, AnAccentedCapitalDoesNotFindTheLowerCaseLetter) {
  OpenDatabase(Numbered(3) + Stored("caf\x82"));
  // Only the accented letter differs after capitals are matched with small letters, so it alone
  // must prevent the hit.
  Browse({"S", "CAF\x90\r", kBeginning, kEscKey}, [&](size_t i) {
    if (i == 3) {
      EXPECT_EQ(CursorRow(), 1) << "nothing found, nothing moved";
      EXPECT_TRUE(TextAt(3, 3, "Tagline 1 "));
    }
  });
}

TEST_F(SearchTest, HitAmongTheFirstFifteenAndYesGoesOn) {
  OpenDatabase(Stored("a cat") + Stored("a dog") + Stored("cat two") + Numbered(20));
  // Index 3 shows the first hit, index 4 the next one after Yes, and index 5 the browser after No.
  Browse({"S", "CAT\r", kBeginning, "y", "n", kEscKey}, [&](size_t i) {
    if (i == 3) {
      EXPECT_EQ(WindowTop(), 0);
      EXPECT_EQ(CursorRow(), 1);
      EXPECT_TRUE(BackgroundsAt(4, 3, "0444"));
    }
    if (i == 4) {
      EXPECT_EQ(CursorRow(), 3);
      EXPECT_TRUE(BackgroundsAt(3, 5, "4440"));
    }
    if (i == 5) {
      EXPECT_EQ(CursorRow(), 3);
    }
  });
}

TEST_F(SearchTest, CurrentPositionFindsTheCurrentRecordItself) {
  OpenDatabase(Stored("cat one") + Stored("dog") + Stored("cat three"));
  // Two Downs put the cursor on record 3. Row 3 afterwards shows that the search neither began at
  // record 1, which matches too, nor skipped the record under the cursor.
  Browse({Key(kDown), Key(kDown), "S", "CAT\r", kCurrent, "n", kEscKey}, [&](size_t i) {
    if (i == 5) {
      EXPECT_EQ(CursorRow(), 3);
      EXPECT_TRUE(TextAt(63, 1, "Tagline 3 of 3"));
    }
  });
}

TEST_F(SearchTest, DamagedAndDeletedRecordsNeverMatch) {
  OpenDatabase(Stored("cat deleted", 1) + Damaged("cat damaged") + Damaged("cat both", 1) +
               Stored("cat alive"));
  // The first three records all contain the keyword, so stopping at row 4 means each of them was
  // passed over.
  Browse({"S", "CAT\r", kBeginning, "n", kEscKey}, [&](size_t i) {
    if (i == 4) {
      EXPECT_EQ(CursorRow(), 4);
    }
  });
}

TEST_F(SearchTest, SearchTextIsKeptForTheNextSearch) {
  OpenDatabase(Stored("cat") + Stored("cat"));
  // The second search confirms the offered text with Enter alone, and Yes then moves from the
  // first record to the second.
  Browse({"S", "CAT\r", kBeginning, "n", "S", "\r", kBeginning, "y", kEscKey}, [&](size_t i) {
    if (i == 5) {
      EXPECT_TRUE(TextAt(2, 9, "CAT\xB0")) << "the previous string is offered";
    }
    if (i == 8) {
      EXPECT_EQ(CursorRow(), 2);
    }
  });
}

TEST_F(SearchTest, EscapeOrAnEmptyStringAbortsAndPutsTheScreenBack) {
  ShowBrowser(Numbered(3));
  for (const std::string& keys : {kEscKey, std::string("\r")}) {
    // Taken anew in each pass, so that each way of aborting is compared with the screen it started
    // from.
    const console::ScreenBuffer before = console::Screen();
    const int64_t start = console::NowMs();
    console::headless::Feed(keys);
    manager::SearchDatabase();
    EXPECT_GE(console::NowMs() - start, 2000) << "the notice stays for 2 seconds";
    EXPECT_EQ(console::Screen().bytes, before.bytes);
  }
}

TEST_F(SearchTest, APendingKeyStopsTheSearchAndIsSwallowed) {
  ShowBrowser(Numbered(3) + Stored("cat"));
  console::headless::Feed(
      "S"
      "CAT\r"
      "B"
      "x");
  manager::SearchDatabase();
  EXPECT_EQ(CursorRow(), 1) << "stopped before the hit";
  EXPECT_EQ(console::headless::PendingKeys(), 0u);
}

}  // namespace
}  // namespace manager_test
