#include <functional>
#include <string>
#include <vector>

#include "console/keys.h"
#include "console/screen.h"
#include "tests/maintenance/maintenance_fixture.h"

namespace maintenance_test {
namespace {

using console::headless::Feed;
using console::kEscape;
using console::headless::Key;

// The menu empties the keyboard before it draws itself, so keys are given
// one wait at a time: each time the program waits with no key left, the
// next step looks at the screen and types.
class MaintenanceMenuTest : public MaintenanceTest {
 protected:
  using Step = std::function<void()>;

  void RunMenu(std::vector<Step> steps) {
    size_t next = 0;
    console::headless::OnKeyWait([&] {
      ASSERT_LT(next, steps.size()) << "waits more often than expected:\n" << Screen();
      steps[next++]();
    });
    maintenance::MaintenanceMenu();
    console::headless::OnKeyWait(nullptr);
    EXPECT_EQ(next, steps.size());
  }

  static bool OnMenu() {
    std::string screen = Screen();
    return screen.find("Press ESC to Quit.") != std::string::npos &&
           screen.find("Export Tagline Database to Text File") != std::string::npos;
  }
};

TEST_F(MaintenanceMenuTest, EscAtOnceLeavesTheDatabaseAlone) {
  UseDatabase({Live("b"), Deleted("a")});
  std::string before = DatabaseBytes();
  RunMenu({[] {
    EXPECT_TRUE(OnMenu()) << Screen();
    Feed(std::string(1, kEscape));
  }});
  EXPECT_EQ(DatabaseBytes(), before);
  EXPECT_EQ(console::MenuCursor, console::kListEscape);
  EXPECT_TRUE(database::State().DatabaseFile.IsOpen());
}

TEST_F(MaintenanceMenuTest, ShowsTheFiveItemsUnderTheBanner) {
  UseDatabase({Live("a")});
  RunMenu({[] {
    std::string screen = Screen();
    size_t quit = screen.find("Press ESC to Quit.");
    ASSERT_NE(quit, std::string::npos) << screen;
    size_t at = quit;
    for (const char* caption :
         {"Sort Tagline Database", "Search For and Remove Duplicate Taglines",
          "Remove Deleted Taglines from Tagline Database", "Import Text File into Tagline Database",
          "Export Tagline Database to Text File"}) {
      size_t found = screen.find(std::string("\n") + caption, at);
      EXPECT_NE(found, std::string::npos) << caption << "\n" << screen;
      at = found;
    }
    Feed(std::string(1, kEscape));
  }});
}

// The key left over from the refusal must not choose the purge again.
TEST_F(MaintenanceMenuTest, KeysTypedDuringAnOperationAreDiscarded) {
  UseDatabase({Live("a"), Live("b")});
  console::MenuCursor = 2;  // Remove Deleted Taglines
  RunMenu({[] { Feed("\r"); },
           [] {
             EXPECT_NE(Screen().find("You must have more than 2 taglines"), std::string::npos);
             Feed("x\r");
           },
           [] {
             EXPECT_TRUE(OnMenu()) << Screen();
             EXPECT_EQ(Screen().find("You must have more"), std::string::npos) << Screen();
             Feed(std::string(1, kEscape));
           }});
}

TEST_F(MaintenanceMenuTest, AfterTheImportTheMenuOpensOnTheImportItem) {
  UseDatabase({Live("a")});
  folder_.WriteFile("IN.TXT", "imported\r\n");
  std::string down = Key(console::kDown);
  RunMenu({[&] { Feed(down + down + down + "\r"); },
           [] {
             EXPECT_NE(Screen().find("Text file to import:"), std::string::npos) << Screen();
             Feed("IN.TXT\r");
           },
           [] {
             EXPECT_TRUE(OnMenu()) << Screen();
             EXPECT_EQ(console::MenuCursor, 3);
             Feed(std::string(1, kEscape));
           }});
  EXPECT_EQ(Texts(DatabaseBytes()), (std::vector<std::string>{"a", "imported"}));
}

TEST_F(MaintenanceMenuTest, FirstItemSorts) {
  StageSorter();
  UseDatabase({Live("b"), Deleted("c"), Live("a")});
  database::State().DatabaseFile.Seek(3);
  RunMenu({[] { Feed("\r"); }, [] { Feed(std::string(1, kEscape)); }});
  EXPECT_EQ(Texts(DatabaseBytes()), (std::vector<std::string>{"a", "b"}));
}

// A database that ends in part of a record (left by an older version or by
// another program) comes back whole from each of the three operations that
// rewrite it: every whole record is kept, the partial one is gone.
TEST_F(MaintenanceMenuTest, SortDuplicateRemovalAndPurgeDropAPartialLastRecord) {
  struct Case {
    int item;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {0, {"a", "b", "b", "d"}},  // sort
      {1, {"a", "b", "d"}},       // duplicate removal
      {2, {"b", "a", "d", "b"}},  // purge
  };
  StageSorter();
  for (const Case& c : cases) {
    folder_.WriteFile("LORVANE.TLN", Join({Live("b"), Deleted("c"), Live("a"), Live("d"), Live("b")}) +
                                         Live("partial").substr(0, 30));
    OpenDatabaseFile();
    console::MenuCursor = c.item;
    int waits = 0;
    console::headless::OnKeyWait([&] {
      ++waits;
      Feed(waits == 1 ? std::string("\r") : OnMenu() ? std::string(1, kEscape) : std::string("x"));
    });
    maintenance::MaintenanceMenu();
    console::headless::OnKeyWait(nullptr);
    std::string after = DatabaseBytes();
    EXPECT_EQ(after.size() % database::kRecordSize, 0u) << c.item << "\n" << Screen();
    EXPECT_EQ(Texts(after), c.texts) << c.item;
    CloseDatabase();
  }
}

}  // namespace
}  // namespace maintenance_test
