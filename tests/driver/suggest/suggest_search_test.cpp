/*
 * Checks the search that fills SUGGEST.TLN from the database and the browser that runs on its
 * result. SearchSuggestions copies the records that hold a content word and leaves the database
 * closed but still named. BrowseSuggestions comes after it and is given whether anything was
 * found: with true it opens the suggestion file as the database, with false it shows a notice and
 * opens the original one. Both work on the global database and suggestion state, so each search
 * needs a freshly opened database.
 */
#include "driver/suggest/suggest_search.h"

#include <cstdio>
#include <string>

#include "console/console.h"
#include "tests/driver/suggest/suggest_fixture.h"

namespace suggest_test {
namespace {

using screen_expect::ColoursAt;
using screen_expect::FeedWhenWaiting;
using screen_expect::RowIs;

class SuggestSearchTest : public SuggestTest {
 protected:
  // Both words, one word, neither, and the three damaged states holding both.
  void OpenMixedDatabase() {
    both = StoredRecord("A zebra and a modem walk into a bar");
    // Comparing the output with these bytes thus shows that the record itself is copied, not
    // encoded anew from its text.
    both[70] = 'x';  // behind the text: not covered by the checksum, copied as it is
    modem = StoredRecord("Modem noise at midnight");
    std::string damagedAndDeleted = CorruptedRecord("zebra modem, both");
    damagedAndDeleted[database::kDeletedOffset] = 1;
    // The last three records hold both words but are deleted, corrupted, or both, so none of them
    // may reach the suggestion file.
    OpenDatabase(both + StoredRecord("Nothing to see here") + modem +
                 StoredRecord("zebra modem, deleted", 1) + CorruptedRecord("zebra modem, corrupted") +
                 damagedAndDeleted);
  }
  std::string both, modem;
};

TEST_F(SuggestSearchTest, UsableTaglinesAreWrittenOncePerContentWordTheyHold) {
  OpenMixedDatabase();
  // The first record is written once for ZEBRA and once for MODEM, the third for MODEM only. The
  // emptied entry must match nothing, or "Nothing to see here" would be written as well.
  EXPECT_TRUE(driver::SearchSuggestions({"ZEBRA", "", "MODEM"}));
  EXPECT_EQ(folder.ReadFile("SUGGEST.TLN"), both + both + modem);
  EXPECT_FALSE(driver::Suggestions().NoSuggestions);
  EXPECT_FALSE(database::State().DatabaseFile.IsOpen());
  EXPECT_EQ(database::State().DatabaseFileName, "LORVANE.TLN");
  int row = console::WhereY();
  EXPECT_TRUE(RowIs(row, "Suggesting Taglines: " + std::string(21, '\xDB') + " 100.00% Completed"));
  EXPECT_TRUE(ColoursAt(1, row, "AAAAAAAAAAAAAAAAAAAAABBB"));
}

TEST_F(SuggestSearchTest, NothingFoundLeavesAnEmptySuggestionFile) {
  for (bool mono : {false, true}) {
    config::Config().Monochrome = mono;
    config::ApplyMonochromeSetting();
    OpenMixedDatabase();
    // The stale record must be gone afterwards: the file is emptied even when the search finds
    // nothing to put into it.
    folder.WriteFile("SUGGEST.TLN", both);  // from an earlier run
    EXPECT_FALSE(driver::SearchSuggestions({"GIRAFFE", ""}));
    EXPECT_TRUE(folder.Exists("SUGGEST.TLN"));
    EXPECT_EQ(folder.ReadFile("SUGGEST.TLN"), "");
    EXPECT_TRUE(driver::Suggestions().NoSuggestions);
    EXPECT_TRUE(ColoursAt(1, console::WhereY(), mono ? "777777777777777777777B" : "AAAAAAAAAAAAAAAAAAAAAB"));
  }
  // A list without entries is no error, it just finds nothing. The database is opened again
  // because the search before has closed it.
  OpenMixedDatabase();
  EXPECT_FALSE(driver::SearchSuggestions({}));
}

TEST_F(SuggestSearchTest, FoundSuggestionsBecomeTheDatabaseOfTheBrowser) {
  OpenMixedDatabase();
  ASSERT_TRUE(driver::SearchSuggestions({"MODEM"}));
  // Queued before the call, so that the browser meets Escape at its first wait.
  console::headless::Feed(kEsc);
  EXPECT_FALSE(driver::BrowseSuggestions(true).TaglineChosen());  // Escape in the browser
  database::DatabaseState& db = database::State();
  EXPECT_EQ(db.DatabaseFileName, "SUGGEST.TLN");
  EXPECT_EQ(driver::Suggestions().SourceDatabaseName, "LORVANE.TLN");
  EXPECT_TRUE(db.DatabaseFile.IsOpen());
  // Two records hold MODEM, so the count shows that the browser is on the suggestions and not on
  // the six records of the source.
  EXPECT_EQ(db.RecordCount, 2);
}

TEST_F(SuggestSearchTest, WithoutSuggestionsTheBrowserRunsOnTheDatabaseItself) {
  OpenMixedDatabase();
  ASSERT_FALSE(driver::SearchSuggestions({"GIRAFFE"}));
  int noticeRow = 0;
  // The "x" dismisses the notice and Enter then takes the tagline the browser opens on, the first
  // record.
  FeedWhenWaiting({"x", kEnter}, [&](size_t i) {
    if (i != 0) return;
    // The pause leaves the cursor two rows below the notice. The row is kept for the checks after
    // the browser has closed and the earlier screen is back.
    noticeRow = console::WhereY() - 2;
    EXPECT_TRUE(RowIs(noticeRow, "No taglines to suggest for this current message.  Sorry!"));
    EXPECT_TRUE(ColoursAt(1, noticeRow, "BBBBBBBBBBB"));
    EXPECT_TRUE(RowIs(noticeRow - 1, ""));
  });
  manager::BrowserChoice choice = driver::BrowseSuggestions(false);
  EXPECT_TRUE(choice.TaglineChosen());
  EXPECT_EQ(choice.ChosenTagline, "A zebra and a modem walk into a bar");
  EXPECT_EQ(database::State().DatabaseFileName, "LORVANE.TLN");
  EXPECT_TRUE(database::State().DatabaseFile.IsOpen());
  EXPECT_TRUE(driver::Suggestions().SourceDatabaseName.empty());
  // The screen of before the browser, the cursor on the row it was left on.
  EXPECT_TRUE(RowIs(noticeRow, "No taglines to suggest for this current message.  Sorry!"));
  EXPECT_EQ(console::WhereX(), 1);
  EXPECT_EQ(console::WhereY(), noticeRow + 3);
  EXPECT_TRUE(console::CursorVisible());
}

TEST_F(SuggestSearchTest, TheSuggestionFileIsRecognisedAsTheDatabaseUnderAnyName) {
  struct Case {
    std::string file;
    std::string name;
    bool same;
  };
  // Case, "./" and a full path all lead to the same file. A DOS drive path doesn't, although a
  // SUGGEST.TLN is present in the folder.
  const Case cases[] = {{"SUGGEST.TLN", "SUGGEST.TLN", true},
                        {"suggest.tln", "suggest.tln", true},
                        {"SUGGEST.TLN", "./SUGGEST.TLN", true},
                        {"SUGGEST.TLN", folder.Path() + "/SUGGEST.TLN", true},
                        {"SUGGEST.TLN", "C:\\SUGGEST.TLN", false},
                        {"LORVANE.TLN", "LORVANE.TLN", false}};
  for (const Case& c : cases) {
    OpenDatabase(StoredRecord("zebra"), c.file);
    // The database is opened under its real file name first and only then renamed in the state, so
    // the answer depends on the name under test.
    database::SetDatabaseFileName(c.name);
    EXPECT_EQ(driver::SuggestFileIsDatabase(), c.same) << c.name;
    CloseDatabase();
    // Removed so that the SUGGEST.TLN of one case isn't still there beside the suggest.tln of the
    // next.
    std::remove(c.file.c_str());
  }
}

}  // namespace
}  // namespace suggest_test
