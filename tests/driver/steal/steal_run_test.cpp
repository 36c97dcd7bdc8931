// Runs of the steal in the test's process: a folder with a database and a
// steal file, the headless console, keys fed whenever the steal waits.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "config/config_record.h"
#include "config/configuration.h"
#include "console/console.h"
#include "console/headless.h"
#include "database/database.h"
#include "database/tagline_record.h"
#include "driver/steal/steal.h"
#include "platform/io_result.h"
#include "platform/multitasker.h"
#include "platform/multitasker_test_seam.h"
#include "tests/console/screen_expect.h"
#include "tests/support/fixture_files.h"
#include "tests/support/run_fixture.h"
#include "tests/support/test_folder.h"

namespace {

using console::headless::Key;
using screen_expect::Chars;
using screen_expect::ColoursAt;
using screen_expect::RowIs;
using screen_expect::TextAt;

// The names are relative because the fixture runs with its test folder as the current folder: what
// folder.WriteFile puts there is what the steal opens by name.
const std::string kStealFile = "STEAL.TXT";
const std::string kDatabase = "LORVANE.TLN";
const std::string kEnter(1, console::kEnter);
const std::string kEsc(1, console::kEscape);
const std::string kBackspace(1, console::kBackspace);
// Character 254 is the small square of code page 437. Expected rows are built from such bytes, and
// the cast is needed because 254 lies outside the range of a signed char.
const std::string kMarker(1, static_cast<char>(254));
constexpr int kStartRow = 5;  // where the tagging run has left the cursor
constexpr int kBaseRow = kStartRow;
// With the base row at 5 the candidate stands on row 7, its dividers on rows 6 and 8, and the save
// prompt on row 9.
constexpr int kCandidateRow = kBaseRow + 2;
constexpr int kPromptRow = kBaseRow + 4;

// The default for deleted lets a test write {"Zero record"} for a live record and {"Deleted
// tagline here", true} for a deleted one.
struct Stored {
  std::string text;
  bool deleted = false;
};

// Encodes the records with the database's own functions and joins them without a header, so record
// n starts at n * kRecordSize. Appended() depends on that layout to find what a run has added.
std::string Bytes(const std::vector<Stored>& records) {
  std::string bytes;
  for (const Stored& r : records) {
    database::TaglineRecord record = database::NewRecord(r.text);
    record.Deleted = r.deleted ? 1 : 0;
    database::RecordBytes encoded = database::EncodeRecord(record);
    bytes.append(encoded.begin(), encoded.end());
  }
  return bytes;
}

// The last line gets its CR LF too. Tests of other line endings, or of a file that ends without
// one, write their text directly.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The kept screens are UTF-8 while the tests spell their text in code page 437, so the wanted text
// is converted before the search. It may stand anywhere on a screen: use RowIs or TextAt where the
// position matters.
bool Holds(const std::vector<std::string>& screens, const std::string& text) {
  std::string wanted = console::Cp437ToUtf8(text);
  for (const std::string& screen : screens) {
    if (screen.find(wanted) != std::string::npos) return true;
  }
  return false;
}

// Unlike Holds this searches for the text as given, so it suits plain ASCII wording such as the
// save prompt.
int CountHolding(const std::vector<std::string>& screens, const std::string& text) {
  int count = 0;
  // The comparison adds 0 or 1, so a screen counts once however often the text stands on it. The
  // result is therefore a number of waits, not of occurrences.
  for (const std::string& screen : screens) count += screen.find(text) != std::string::npos;
  return count;
}

// Each test writes a steal file, calls Steal() with one entry of keys per wait, then looks at the
// kept screens and at Appended(). UseDatabase() must come before Steal(), as Appended() takes
// everything behind the records it wrote to be stolen.
class StealRun : public testing_support::RunTest {
 protected:
  // The base set-up goes first, so that the settings made here are the ones the steal runs with.
  // With the ripple speed at 0 a prompt takes one key per wait; a test that wants the ripple turns
  // it on itself. The two records make record 2 the first one a steal can append.
  void SetUp() override {
    RunTest::SetUp();
    config::Config().ImportFileName = kStealFile;
    config::Config().SpotlightSpeed = 0;
    config::Config().RippleSpeed = 0;
    UseDatabase({{"Zero record"}, {"One record"}});
  }
  static void CloseDatabase() { testing_support::CloseDatabaseInUse(); }

  // Can be called again within a test to start over. The old database is closed before its file is
  // overwritten, and initialRecords follows the new contents, so records stolen in an earlier pass
  // no longer show up in Appended().
  void UseDatabase(const std::vector<Stored>& records) {
    CloseDatabase();
    folder.WriteFile(kDatabase, Bytes(records));
    database::SetDatabaseFileName(kDatabase);
    database::OpenDatabase();
    initialRecords = static_cast<int>(records.size());
  }

  // Feeds the keys one at a time as the steal waits, keeping each screen it
  // waited on; look(i) runs before key i is fed.
  std::optional<int> Steal(const std::vector<std::string>& keys,
                           std::function<void(size_t)> look = nullptr) {
    // Indexes into screens count from the start of this run, also when a test steals several
    // times.
    screens.clear();
    // The screen is kept before look runs, and both come before the key is fed. screens[0] is
    // therefore the offer, and screens[1] the first save prompt if there is a candidate.
    screen_expect::FeedWhenWaiting(keys, [this, look](size_t i) {
      screens.push_back(console::headless::Dump());
      if (look) look(i);
    });
    console::GotoXY(1, kStartRow);
    // The result is empty when the steal returns to its caller and holds the exit code when it
    // ends the run instead.
    std::optional<int> code = testing_support::ExitCodeOf(driver::StealTaglines);
    // The hook is dropped as soon as the run is over, because look may refer to local variables of
    // the calling test.
    console::headless::OnKeyWait(nullptr);
    return code;
  }

  // The texts of the records appended to the database.
  std::vector<std::string> Appended() const {
    // Read from the disk rather than from the open database, so a record counts only once it has
    // reached the file.
    std::string bytes = folder.ReadFile(kDatabase);
    std::vector<std::string> texts;
    // With two initial records the first one looked at starts at 2 * kRecordSize. An incomplete
    // record at the end of the file is left out by the size test.
    for (size_t at = initialRecords * database::kRecordSize; at + database::kRecordSize <= bytes.size();
         at += database::kRecordSize) {
      database::RecordBytes record;
      std::copy_n(bytes.begin() + at, database::kRecordSize, record.begin());
      // Only the text is taken: the deleted flag and the checksum aren't looked at here.
      // CandidateOf76CharactersIsStoredAs72WithItsChecksum decodes a whole record for those.
      texts.push_back(database::DecodeRecord(record).Text);
    }
    return texts;
  }

  testing_support::TestFolder folder;
  std::vector<std::string> screens;
  int initialRecords = 0;
};

// --- Offer and delete prompt ---------------------------------------------

TEST_F(StealRun, WithoutAStealFileOnlyAnEmptyLineIsWritten) {
  // A folder bearing the name of the steal file must be treated like a missing file, not opened or
  // reported.
  std::filesystem::create_directory("FOLDER.TXT");
  for (const std::string& name : {std::string("MISSING.TXT"), std::string("FOLDER.TXT")}) {
    // A fresh console for each name, so that rows and cursor left by the first pass can't satisfy
    // the second.
    console::headless::Start();
    config::Config().ImportFileName = name;
    EXPECT_EQ(Steal({}), std::nullopt) << name;
    EXPECT_TRUE(screens.empty()) << name;
    EXPECT_EQ(console::WhereY(), kStartRow + 1) << name;
    EXPECT_TRUE(RowIs(kStartRow + 1, "")) << name;
  }
  EXPECT_TRUE(Appended().empty());
}

// A FIFO or a device as the steal file would be read for ever: it is refused
// with a notice, nothing is asked and nothing stolen (the link to /dev/zero
// is only ever opened for reading).
TEST_F(StealRun, AStealFileThatIsNoRegularFileIsRefused) {
  // Opening a FIFO that has no writer blocks as well, so the refusal has to come before an
  // ordinary open for reading.
  ASSERT_EQ(mkfifo("FIFO.TXT", 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", "ZERO.TXT"), 0);
  for (const std::string& name : {std::string("FIFO.TXT"), std::string("ZERO.TXT")}) {
    console::headless::Start();
    config::Config().ImportFileName = name;
    // SIGALRM ends the whole test process by default, which is what stops a read that never
    // returns.
    alarm(30);  // a refusal that no longer holds would read /dev/zero for ever
    EXPECT_EQ(Steal({}), std::nullopt) << name;
    // Cancels the pending alarm, which would otherwise strike during a later test.
    alarm(0);
    EXPECT_TRUE(screens.empty()) << name;
    EXPECT_TRUE(RowIs(kStartRow + 1, kMarker + " " + name + " is not a regular file; no taglines are stolen from it."))
        << console::headless::Dump();
    EXPECT_TRUE(ColoursAt(1, kStartRow + 1, "C.EEEEE")) << name;
  }
  EXPECT_TRUE(Appended().empty());
  EXPECT_TRUE(folder.Exists("FIFO.TXT"));
}

TEST_F(StealRun, OfferIsRemovedAfterNoOrEscape) {
  folder.WriteFile(kStealFile, Lines({"... A tagline"}));
  for (const std::string& answer : {std::string("N"), kEsc}) {
    console::headless::Start();
    // The single key has to settle everything: one screen in all means that neither a save prompt
    // nor a delete prompt follows a refused offer.
    Steal({answer}, [](size_t i) {
      if (i != 0) return;
      EXPECT_TRUE(RowIs(kStartRow + 1, kMarker + " Found new taglines to steal."));
      EXPECT_TRUE(ColoursAt(1, kStartRow + 1, "C.EEEEE"));
      EXPECT_TRUE(TextAt(1, kStartRow + 3, "Steal taglines: Yes"));
      EXPECT_TRUE(ColoursAt(1, kStartRow + 3, "EEEEEEEEEEEEEEEE"));
    });
    EXPECT_EQ(screens.size(), 1u);
    // Rows 6 to 9 covered the notice and the question. They must be blank again and the cursor
    // back on row 6, so that later output starts where the offer stood.
    for (int row = kStartRow + 1; row <= kStartRow + 4; ++row) EXPECT_TRUE(RowIs(row, ""));
    EXPECT_EQ(console::WhereY(), kStartRow + 1);
  }
  EXPECT_TRUE(Appended().empty());
  EXPECT_EQ(folder.ReadFile(kStealFile), Lines({"... A tagline"}));
}

TEST_F(StealRun, EmptyFileStillOffersToStealAndToDelete) {
  for (const std::string& answer : {std::string("Y"), std::string("N")}) {
    // Written anew in each pass, because the answer Y of the first pass deletes the file.
    folder.WriteFile(kStealFile, "");
    console::headless::Start();
    Steal({"Y", answer});
    // Without a candidate the second wait is already the delete prompt, and no count is shown
    // above it.
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_TRUE(Holds({screens[0]}, "Found new taglines to steal."));
    EXPECT_TRUE(Holds({screens[1]}, "Delete this stolen taglines file: Yes"));
    EXPECT_FALSE(Holds({screens[1]}, "stolen."));
    EXPECT_EQ(folder.Exists(kStealFile), answer == "N") << answer;
    EXPECT_TRUE(RowIs(kBaseRow + 1, ""));
    EXPECT_EQ(console::WhereY(), kBaseRow + 1);
  }
}

// --- The save prompt -------------------------------------------------------

TEST_F(StealRun, PromptShowsTheCandidateBetweenDividers) {
  // "Hello" has no leading "..." and is no candidate, so the first save prompt shows "Hello
  // world". Its 11 characters also set the width of both dividers.
  folder.WriteFile(kStealFile, Lines({"Hello", "... Hello world", "... Other"}));
  Steal({"Y", "n", "N"}, [](size_t i) {
    if (i != 1) return;
    EXPECT_TRUE(RowIs(kCandidateRow - 1, Chars(196, 11)));
    EXPECT_TRUE(ColoursAt(1, kCandidateRow - 1, "193BFB391"));
    EXPECT_TRUE(RowIs(kCandidateRow, "Hello world"));
    EXPECT_TRUE(ColoursAt(1, kCandidateRow, "CCCCCCCCCCC"));
    EXPECT_TRUE(RowIs(kCandidateRow + 1, Chars(196, 11)));
    EXPECT_TRUE(RowIs(kPromptRow, "Save this tagline? [Edit/Yes/No/Always Yes/Quit]"));
    // The literal is split after each answer: "FEEEE" covers "Edit/" and "FEEE" covers "Yes/". The
    // F marks the letter that chooses the answer.
    EXPECT_TRUE(ColoursAt(1, kPromptRow, "AAAAAAAAAAAAAAAAAAAE" "FEEEE" "FEEE" "FEE" "FEEEEEEEEEE" "FEEEE"));
  });
  EXPECT_EQ(CountHolding(screens, "Save this tagline?"), 2);
  EXPECT_TRUE(Appended().empty());
}

TEST_F(StealRun, AnswersDecideWhatIsSaved) {
  // The keys are spent in this order: Y takes the offer, y saves the first, N skips the second, E
  // and the keys up to Enter edit the third, x skips the fourth, and the last N keeps the file.
  // Enter in the editor saves at once, without asking again.
  const std::string lines = Lines({"... First one", "... Second one", "... Third one", "... Fourth one"});
  folder.WriteFile(kStealFile, lines);
  // y saves, N skips, E edits ("one" becomes "two"), any other key skips.
  Steal({"Y", "y", "N", "E", kBackspace, kBackspace, kBackspace, "t", "w", "o", kEnter, "x", "N"});
  EXPECT_EQ(Appended(), (std::vector<std::string>{"First one", "Third two"}));
  // An assertion rather than an expectation, since back() on an empty vector is undefined.
  ASSERT_FALSE(screens.empty());
  // The count stands three rows under the base row while the delete prompt waits.
  std::vector<std::string> last = {screens.back()};
  EXPECT_TRUE(Holds(last, kMarker + " 2 taglines stolen."));
  EXPECT_TRUE(Holds(last, "Delete this stolen taglines file: "));
  EXPECT_EQ(folder.ReadFile(kStealFile), lines);
}

// The file and the database are set up anew for each case, so the count always starts from
// nothing. The third column of the colours is the number, which has a colour of its own, in
// monochrome too.
TEST_F(StealRun, CountLineColoursAndWording) {
  struct Case {
    int stolen;
    bool monochrome;
    const char* text;
    const char* colours;
  };
  for (const Case& c : {Case{1, false, " 1 tagline stolen.", "C.BEEEEE"},
                        Case{2, false, " 2 taglines stolen.", "C.BEEEEE"},
                        Case{1, true, " 1 tagline stolen.", "7.B77777"}}) {
    folder.WriteFile(kStealFile, Lines({"... One", "... Two"}));
    UseDatabase({{"Zero record"}});
    console::headless::Start();
    config::Config().Monochrome = c.monochrome;
    config::ApplyMonochromeSetting();
    // Three keys, yet four screens: the wait at the delete prompt comes after the last key, and
    // look still runs for it with i at 3.
    Steal({"Y", "Y", c.stolen == 2 ? "Y" : "N"}, [&](size_t i) {
      if (i != 3) return;
      EXPECT_TRUE(RowIs(kBaseRow + 4, kMarker + c.text));
      EXPECT_TRUE(ColoursAt(1, kBaseRow + 4, c.colours));
      EXPECT_TRUE(TextAt(1, kBaseRow + 6, "Delete this stolen taglines file: "));
    });
    EXPECT_EQ(screens.size(), 4u);
  }
}

// Both ways out of the editor save the tagline as it stood before: Escape drops the typed "x", and
// Enter on nothing but a blank doesn't store an empty text.
TEST_F(StealRun, CancelledOrEmptiedEditKeepsTheCandidate) {
  folder.WriteFile(kStealFile, Lines({"... Kept as it was", "... Also kept"}));
  std::vector<std::string> keys = {"Y", "E", "x", kEsc, "E"};
  // "Also kept" has 9 characters, so the last four backspaces meet an empty field and must do no
  // harm.
  keys.insert(keys.end(), 13, kBackspace);
  keys.insert(keys.end(), {" ", kEnter});
  Steal(keys);
  EXPECT_EQ(Appended(), (std::vector<std::string>{"Kept as it was", "Also kept"}));
}

// The prompt shows all 76 characters, as the width of the divider proves; the text is cut only
// when it is stored. It is 10 + 56 + 10 characters long, so the 72 that stay end in "012345".
TEST_F(StealRun, CandidateOf76CharactersIsStoredAs72WithItsChecksum) {
  const std::string text = "Abcdefghij" + std::string(56, 'k') + "0123456789";
  ASSERT_EQ(text.size(), 76u);
  folder.WriteFile(kStealFile, Lines({"... " + text}));
  Steal({"Y", "Y"}, [&](size_t i) {
    if (i == 1) {
      EXPECT_TRUE(RowIs(kCandidateRow - 1, Chars(196, 76)));
    }
  });
  std::string bytes = folder.ReadFile(kDatabase);
  ASSERT_EQ(bytes.size(), 3u * database::kRecordSize);
  database::RecordBytes record;
  std::copy_n(bytes.begin() + 2 * database::kRecordSize, database::kRecordSize, record.begin());
  database::TaglineRecord stored = database::DecodeRecord(record);
  EXPECT_EQ(stored.Text, text.substr(0, 72));
  EXPECT_EQ(stored.Version, 2);
  EXPECT_EQ(stored.Deleted, 0);
  // The checksum must cover the shortened text. Taken over all 76 characters it wouldn't match the
  // record, which would then not count as valid.
  EXPECT_EQ(stored.Checksum, database::TaglineChecksum(text.substr(0, 72)));
  EXPECT_EQ(database::StateOf(stored), database::RecordState::Valid);
}

// The "a" is given at "Second" and saves that one as well as all candidates after it. "Plain text"
// stays out, as always yes answers the question but doesn't widen what counts as a candidate.
TEST_F(StealRun, AlwaysYesSavesTheRestWithoutAskingAndShowsNoCount) {
  folder.WriteFile(kStealFile, Lines({"... First", "... Second", "Plain text", "... Third", "... Fourth"}));
  Steal({"Y", "N", "a", "Y"});
  EXPECT_EQ(Appended(), (std::vector<std::string>{"Second", "Third", "Fourth"}));
  EXPECT_EQ(CountHolding(screens, "Save this tagline?"), 2);
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_TRUE(Holds({screens[3]}, "Delete this stolen taglines file: "));
  EXPECT_FALSE(Holds({screens[3]}, "stolen."));
  EXPECT_FALSE(folder.Exists(kStealFile));
}

// The tagline on show when q is pressed isn't saved, and "Third" is never offered. What was saved
// before the quit stays saved and is counted.
TEST_F(StealRun, QuitStopsReadingButCountsAndOffersToDelete) {
  folder.WriteFile(kStealFile, Lines({"... First", "... Second", "... Third"}));
  Steal({"Y", "Y", "q", "N"}, [](size_t i) {
    if (i != 3) return;
    // No three line breaks after a quit: the count follows the base row.
    EXPECT_TRUE(RowIs(kBaseRow + 1, kMarker + " 1 tagline stolen."));
    EXPECT_TRUE(TextAt(1, kBaseRow + 3, "Delete this stolen taglines file: "));
  });
  EXPECT_EQ(Appended(), (std::vector<std::string>{"First"}));
  EXPECT_EQ(CountHolding(screens, "Save this tagline?"), 2);
  EXPECT_EQ(screens.size(), 4u);
}

// The extended key must use up exactly one prompt. It skips "First" like any other key, and the Y
// after it then saves "Second"; a second half left waiting would have answered for it.
TEST_F(StealRun, ExtendedKeyIsOneKeyAndNeverAnAnswer) {
  folder.WriteFile(kStealFile, Lines({"... First", "... Second"}));
  // PgDn's scan code is 81, a "Q": read as a letter it would quit.
  Steal({"Y", Key(console::kPgDn), "Y"});
  EXPECT_EQ(Appended(), (std::vector<std::string>{"Second"}));
}

TEST_F(StealRun, RippleRunsUntilOneOfTheAnswers) {
  // With the ripple on, keys that are no answer leave the prompt waiting, whereas without it such
  // a key skips the candidate. Here x, PgDn and 7 change nothing and y still saves the tagline.
  config::Config().RippleSpeed = 20;
  folder.WriteFile(kStealFile, Lines({"... Rippling tagline"}));
  Steal({"Y", "x", Key(console::kPgDn), "7", "y"}, [](size_t i) {
    if (i == 1) {
      // The crest of the first wave is on the fourth character, with its flanks fading to the base
      // colour on either side.
      EXPECT_TRUE(ColoursAt(1, kCandidateRow, "4CEFEC4444444444"));
    }
  });
  EXPECT_EQ(Appended(), (std::vector<std::string>{"Rippling tagline"}));
  EXPECT_GE(screens.size(), 5u);
}

// --- The duplicate test ----------------------------------------------------

TEST_F(StealRun, NearDuplicatesOfLiveRecordsAreNotSaved) {
  UseDatabase({{"He's dead Jim!  I got his wallet you get his phaser!"},
               {"Deleted tagline here", true},
               {"Other"}});
  // The first line differs from its record in case, punctuation, spacing and the digit 2, and
  // still counts as the same tagline. The last line repeats one that is saved earlier in the same
  // run.
  folder.WriteFile(kStealFile, Lines({"... HE'S DEAD JIM, I got his wallet, you get his phaser 2...",
                                      "... Deleted tagline here", "... Brand new", "... brand NEW!"}));
  struct Case {
    bool detection;
    std::vector<std::string> keys;
    std::vector<std::string> appended;
  };
  const std::vector<std::string> all = {"HE'S DEAD JIM, I got his wallet, you get his phaser 2...",
                                        "Deleted tagline here", "Brand new", "brand NEW!"};
  // A deleted record doesn't block its text from being stolen again. No case has a key left for
  // the delete prompt, so the steal file written once above serves all three.
  for (const Case& c : {Case{true, {"Y", "Y", "Y", "Y", "Y"}, {all[1], all[2]}},
                        Case{true, {"Y", "a"}, {all[1], all[2]}},
                        Case{false, {"Y", "a"}, all}}) {
    // Every case needs the original records back: taglines appended by the case before would be
    // duplicates now.
    UseDatabase({{"He's dead Jim!  I got his wallet you get his phaser!"},
                 {"Deleted tagline here", true},
                 {"Other"}});
    console::headless::Start();
    config::Config().DuplicateDetection = c.detection;
    Steal(c.keys);
    EXPECT_EQ(Appended(), c.appended) << c.detection << " " << c.keys.size();
  }
}

// The search reads on from where the last one stopped and indexes what it
// passes; whatever it has indexed, the answers are those of a search from
// the first record.
TEST_F(StealRun, EverySearchGivesTheAnswerOfAFullSearch) {
  // "bravo" is found at record 1 and "ECHO!" by reading on to record 4. "Delta" is saved, since
  // record 3 is deleted; "Charlie." lies behind the reading position and must come from the index;
  // "d-e-l-t-a" matches the Delta just appended.
  UseDatabase({{"Alpha"}, {"Bravo"}, {"Charlie"}, {"Delta", true}, {"Echo"}});
  folder.WriteFile(kStealFile, Lines({"... bravo", "... ECHO!", "... Delta", "... Charlie.", "... d-e-l-t-a",
                                      "... New one", "... Alpha"}));
  Steal({"Y", "a"});
  EXPECT_EQ(Appended(), (std::vector<std::string>{"Delta", "New one"}));
}

// The key is taken from the text as it would be stored: a line stolen
// twice is a duplicate of its first copy also when it is longer than 72
// characters (the key of all 76 would hold letters the record lacks).
TEST_F(StealRun, LongCandidateIsADuplicateOfItsStoredCopy) {
  // Fifteen times "Word " makes 75 characters and the X the 76th. Cut at 72 the text ends in "Wo",
  // so the key of the uncut line would differ from that of its record.
  std::string text;
  for (int i = 0; i < 15; ++i) text += "Word ";
  text += "X";
  ASSERT_EQ(text.size(), 76u);
  folder.WriteFile(kStealFile, Lines({"... " + text, "... " + text}));
  Steal({"Y", "a"});
  EXPECT_EQ(Appended(), (std::vector<std::string>{text.substr(0, 72)}));
}

// A key already waiting when a search starts stops it after the first
// record: only a duplicate of record 0 is still found.
TEST_F(StealRun, KeyWaitingAtTheSearchLeavesOnlyTheFirstRecord) {
  // In "yz" the y answers the prompt and the z is the key that waits during the search. So "one
  // RECORD" is saved although record 1 matches it, and the third line, searched without a waiting
  // key, is recognised. The z must not answer the next prompt either, as it would skip that
  // candidate.
  folder.WriteFile(kStealFile, Lines({"... zero RECORD", "... one RECORD", "... One record!"}));
  Steal({"Y", "yz", "yz", "y"});
  EXPECT_EQ(Appended(), (std::vector<std::string>{"one RECORD"}));
}

// --- Files -----------------------------------------------------------------

TEST_F(StealRun, ReadsEveryLineStyleAndStopsAtCtrlZ) {
  // Lines end in CR LF, in LF alone and in CR alone, and one line is a mebibyte long. The line
  // with the NULs is given its length of 10, because a plain literal would end at the first NUL;
  // with NULs before its dots it is no candidate.
  std::string text = "... First\r\n" + std::string(1 << 20, 'X') + "\n" + "... " + std::string(200, 'b') + "\r" +
                     std::string("\0\0... nul\n", 10) + "\xFE\xFF\xFE\xFF text\r\n" + "\xFF\xFE\xFF\xFF\xFF\r\n" +
                     "... Before the end\x1A... After the end\r\n";
  folder.WriteFile(kStealFile, text);
  Steal({"Y", "Y", "a", "N"});
  EXPECT_EQ(Appended(), (std::vector<std::string>{"First", std::string(72, 'X'), std::string(72, 'b'), " text",
                                                  "\xFF\xFF\xFF", "Before the end"}));
  EXPECT_EQ(folder.ReadFile(kStealFile), text);
}

// Exported messages in UTF-8: candidates are found, shown, compared and
// stored in code page 437; the marker of the second style is U+25A0 there.
TEST_F(StealRun, Utf8LinesAreStolenAsCodePage437) {
  UseDatabase({{"Caf\x82"}});
  // The literals are split before "ber" because b and e are hexadecimal digits and would be read
  // as part of the escape. The second line becomes "Caf\x82" and is then a duplicate of the stored
  // record.
  folder.WriteFile(kStealFile,
                   "... Caf\xC3\xA9 \xC3\xBC" "ber na\xC3\xAFve\n"
                   "... Caf\xC3\xA9\n"
                   " \xE2\x96\xA0 SLMR 2.1a \xE2\x96\xA0 Sm\xC3\xB6rg\xC3\xA5sbord\n");
  Steal({"Y", "Y", "A", "N"});
  EXPECT_TRUE(Holds(screens, "Caf\x82 \x81" "ber na\x8Bve"));
  EXPECT_EQ(Appended(), (std::vector<std::string>{"Caf\x82 \x81" "ber na\x8Bve", "Sm\x94rg\x86sbord"}));
}

TEST_F(StealRun, FileRemovedDuringTheScanIsReadToItsEnd) {
  folder.WriteFile(kStealFile, Lines({"... One", "... Two"}));
  std::optional<int> code = Steal({"Y", "Y", "Y", "Y"}, [](size_t i) {
    // The file disappears at the first save prompt, while "Two" hasn't been offered yet, so the
    // scan must not need the name again.
    if (i == 1) std::filesystem::remove(kStealFile);
  });
  EXPECT_EQ(Appended(), (std::vector<std::string>{"One", "Two"}));
  // Yes to deleting a file that is already gone is no failure: the run goes
  // on to choose the tagline.
  EXPECT_EQ(code, std::nullopt);
  EXPECT_FALSE(Holds(screens, "trying to erase STEAL.TXT:"));
}

}  // namespace
