/*
 * Runs the whole suggestion dialogue against a scripted keyboard: the message is read, its
 * frequent words are offered, matching taglines are written to SUGGEST.TLN and the browser picks
 * one. Each test prepares the files and the database first, then calls Run, which feeds the keys
 * and keeps a copy of the screen at each wait for a key. The results are read from those copies,
 * from the files and from the driver's and the database's shared state.
 */
#include "driver/suggest/suggest.h"

#include <string>
#include <vector>

#include "console/console.h"
#include "tests/driver/suggest/suggest_fixture.h"

namespace suggest_test {
namespace {

using console::headless::Dump;
using screen_expect::FeedWhenWaiting;
using screen_expect::RowIs;

class SuggestTaglineTest : public SuggestTest {
 protected:
  void SetUp() override {
    SuggestTest::SetUp();
    // Set after the base set-up, so that each test reads its message from MSG.TXT.
    driver::Options().SuggestSourceGiven = true;
    driver::Options().SuggestSourceName = "MSG.TXT";
  }
  bool Run(std::vector<std::string> keys) {
    screens.clear();
    // The callback stores the screen whenever the code waits for a key, so screens[0] is what the
    // user saw before the first key.
    FeedWhenWaiting(std::move(keys), [this](size_t) { screens.push_back(Dump()); });
    manager::BrowserChoice choice = driver::SuggestTagline();
    // The callback holds a pointer to this fixture and must not stay installed once the run is
    // over.
    console::headless::OnKeyWait(nullptr);
    chosenTagline = choice.ChosenTagline;
    return choice.TaglineChosen();
  }
  // Finds only text that stood on the screen at a wait for a key; what was overwritten between two
  // waits is not seen.
  bool Showed(const std::string& text) const {
    for (const std::string& screen : screens) {
      if (screen.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> screens;
  std::string chosenTagline;
};

TEST_F(SuggestTaglineTest, TheMostFrequentWordsLeadToTheirTaglines) {
  // THERE occurs three times in the message and would be the only suggestion. Without it ZEBRA and
  // MODEM lead with two each, ZEBRA first because it is met first.
  folder.WriteFile("LORVANE.WRD", "THERE\r\n");
  folder.WriteFile("MSG.TXT", "Hi Bob!\r\n\r\nThere is a zebra, there is a modem.\r\n"
                              "There: zebra modem.\r\n");
  OpenDatabase(StoredRecord("No match here") + StoredRecord("Zebras have stripes") +
               StoredRecord("My modem eats zebras"));
  EXPECT_TRUE(Run({kEnter, kEnter}));  // Suggest Taglines; the first suggestion
  ASSERT_FALSE(screens.empty());
  EXPECT_NE(screens[0].find("1. ZEBRA\n2. MODEM\n"), std::string::npos) << screens[0];
  // The database is searched once for each word, so the record holding both ZEBRA and MODEM is
  // written twice. A word also matches inside a longer one, as in "Zebras".
  EXPECT_EQ(folder.ReadFile("SUGGEST.TLN"), StoredRecord("Zebras have stripes") +
                                                StoredRecord("My modem eats zebras") +
                                                StoredRecord("My modem eats zebras"));
  EXPECT_EQ(chosenTagline, "Zebras have stripes");
  EXPECT_EQ(database::State().DatabaseFileName, "SUGGEST.TLN");
  EXPECT_EQ(driver::Suggestions().SourceDatabaseName, "LORVANE.TLN");
  EXPECT_FALSE(driver::Suggestions().NoSuggestions);
}

TEST_F(SuggestTaglineTest, AMessageWithoutLongWordsEndsWithTheNoSuggestionsNotice) {
  // No word here has more than four letters, so nothing is counted.
  folder.WriteFile("MSG.TXT", "I'm sure it's fine. Call me.\r\n");
  OpenDatabase(StoredRecord("Sure thing"));
  EXPECT_TRUE(Run({kEnter, "x", kEnter}));
  EXPECT_TRUE(Showed("LORVANE.WRD not found."));
  EXPECT_TRUE(Showed("No taglines to suggest for this current message.  Sorry!"));
  EXPECT_TRUE(driver::Suggestions().NoSuggestions);
  EXPECT_EQ(folder.ReadFile("SUGGEST.TLN"), "");
  // The suggestion file was left empty, so the browser must stay on the original database; the
  // tagline chosen last comes from there.
  EXPECT_EQ(database::State().DatabaseFileName, "LORVANE.TLN");
  EXPECT_EQ(chosenTagline, "Sure thing");
}

TEST_F(SuggestTaglineTest, EscapeInTheBrowserLeavesItsScreen) {
  folder.WriteFile("MSG.TXT", "zebra\r\n");
  OpenDatabase(StoredRecord("zebra"));
  EXPECT_FALSE(Run({kEnter, kEsc}));
  // The browser's screen stays, not the one from before it.
  EXPECT_NE(Dump().find("ESC pressed!  Lorvane aborted!"), std::string::npos);
  EXPECT_EQ(Dump().find("Message content:"), std::string::npos);
}

TEST_F(SuggestTaglineTest, ADatabaseNamedLikeTheSuggestionFileIsLeftWhole) {
  const std::string records = StoredRecord("zebra one") + StoredRecord("zebra two");
  folder.WriteFile("MSG.TXT", "zebra\r\n");
  // The name differs from SUGGEST.TLN only in case and still counts as the same file. Writing
  // suggestions would overwrite the very database being searched.
  OpenDatabase(records, "suggest.tln");
  // The refusal comes before any word is offered, so one key answers the notice and Enter picks
  // from the untouched database.
  EXPECT_TRUE(Run({"x", kEnter}));
  EXPECT_TRUE(RowIs(1, "\xFE SUGGEST.TLN is the database in use; no taglines can be suggested."));
  EXPECT_EQ(folder.ReadFile("suggest.tln"), records);
  EXPECT_EQ(chosenTagline, "zebra one");
  EXPECT_TRUE(driver::Suggestions().NoSuggestions);
}

}  // namespace
}  // namespace suggest_test
