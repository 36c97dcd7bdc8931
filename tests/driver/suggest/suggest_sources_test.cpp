/*
 * Checks how the exclude file and a message file are turned into words, working on real files in
 * the test folder. LORVANE.WRD is loaded into an exclude list, and that list goes into the reading
 * of MSG.TXT, whose word table is then reduced to the content words. Most tests therefore write a
 * file first, read it through the driver and compare words, counts or the bytes left on disk.
 * Failures are judged by the rows, colours and cursor of the headless console, and where the run
 * ends, by its exit code.
 */
#include "driver/suggest/suggest_sources.h"

#include <string>

#include "console/console.h"
#include "tests/driver/suggest/suggest_fixture.h"
#include "tests/support/test_folder.h"

namespace suggest_test {
namespace {

using screen_expect::ColoursAt;
using screen_expect::RowIs;
using testing_support::ExitCodeOf;

class SuggestSourcesTest : public SuggestTest {};

TEST_F(SuggestSourcesTest, ExcludeFileSkipsCommentsAndTrailingBlanks) {
  // CR LF and bare LF are mixed, and the last line has no line end at all, yet still gives a word.
  // That word has 20 letters and is cut to 15.
  folder.WriteFile("LORVANE.WRD",
                   "; common words\r\nmodem   \r\n\r\n   \r\n;sysop\r\nReader\nabcdefghijklmnopqrst");
  driver::ExcludeList exclude = driver::LoadExcludeList();
  EXPECT_EQ(exclude.Words, (driver::WordList{"MODEM", "READER", "ABCDEFGHIJKLMNO"}));
  // A list that was found is loaded silently; the notice belongs to the missing file only.
  EXPECT_TRUE(RowIs(1, ""));

  // SYSOP wins because ";sysop" was a comment, so it is not excluded. The 19-letter word shares
  // its first 15 letters with the cut entry and is excluded too. TAGLINE occurs once against the
  // two of SYSOP.
  folder.WriteFile("MSG.TXT", "modem modem sysop sysop reader reader abcdefghijklmnopqrs tagline\r\n");
  driver::WordTable table = driver::ReadMessageWords("MSG.TXT", exclude);
  EXPECT_EQ(driver::ChooseContentList(table), (driver::WordList{"SYSOP"}));
}

// Both files are read as outside text: a byte order mark is no part of the
// first word, and a message line's 255 characters are characters, not the
// bytes of their UTF-8 form.
TEST_F(SuggestSourcesTest, Utf8FilesAreReadAsCodePage437) {
  folder.WriteFile("LORVANE.WRD", "\xEF\xBB\xBFmodem\r\nsysop\r\n");
  driver::ExcludeList exclude = driver::LoadExcludeList();
  EXPECT_EQ(exclude.Words, (driver::WordList{"MODEM", "SYSOP"}));
  std::string accents;
  // 200 accented letters are 400 bytes but 200 characters, so the words after them end at
  // character 220, inside the limit of 255. A limit counted in bytes would cut the line within the
  // accents and find no word.
  for (int i = 0; i < 200; ++i) accents += "\xC3\xA9";
  folder.WriteFile("MSG.TXT", accents + " modem reader reader\n");
  driver::WordTable table = driver::ReadMessageWords("MSG.TXT", exclude);
  EXPECT_EQ(driver::ChooseContentList(table), (driver::WordList{"READER"}));
}

TEST_F(SuggestSourcesTest, ExcludeFileIsReadUpTo255Words) {
  std::string lines;
  // The two letters after "word" count in base 26, so all 300 lines differ. Word 255 has n = 254,
  // and 254 = 9 * 26 + 20 gives J and U.
  for (int n = 0; n < 300; ++n) lines += "word" + std::string(1, static_cast<char>('a' + n / 26)) +
                                         static_cast<char>('a' + n % 26) + "\r\n";
  folder.WriteFile("LORVANE.WRD", lines);
  driver::ExcludeList exclude = driver::LoadExcludeList();
  ASSERT_EQ(exclude.Words.size(), 255u);
  EXPECT_EQ(exclude.Words.back(), "WORDJU");  // word number 255
}

TEST_F(SuggestSourcesTest, MissingExcludeFileIsAnnouncedOnAClearedScreen) {
  console::GotoXY(1, 5);
  console::Write("left over");
  // Keys typed ahead must be gone after the notice, or they would answer a later question.
  console::headless::Feed("xy");
  driver::ExcludeList exclude = driver::LoadExcludeList();
  EXPECT_TRUE(exclude.Words.empty());
  EXPECT_EQ(console::headless::PendingKeys(), 0u);
  EXPECT_TRUE(RowIs(1, "\xFE LORVANE.WRD not found."));
  EXPECT_TRUE(RowIs(2, "\xFE Common words will not be excluded from the list of suggestions."));
  // One hexadecimal colour digit stands for each column: 9 for the leading block, then F for the
  // text. The dot stands at the blank between them.
  EXPECT_TRUE(ColoursAt(1, 1, "9.FFFFFFFFFFFFFFFFFFFFF"));
  EXPECT_TRUE(ColoursAt(1, 2, "9.FFFFFF"));
  // Row 5 held "left over", so an empty row proves that the screen was cleared before the notice
  // was written.
  EXPECT_TRUE(RowIs(5, ""));
  EXPECT_EQ(console::WhereY(), 3);
}

TEST_F(SuggestSourcesTest, AnUnreadableMessageGivesNoWordsAndSaysSo) {
  driver::WordTable table = driver::ReadMessageWords("NOFILE.TXT", {});
  EXPECT_TRUE(table.Entries.empty());
  EXPECT_TRUE(RowIs(1, "\xFE Can't read NOFILE.TXT; no words to suggest from."));
  EXPECT_TRUE(ColoursAt(1, 1, "C.EEEE"));
  // The failed open must not leave its error pending, where the next check of the I/O result would
  // take it for its own.
  EXPECT_EQ(platform::PendingIOResult(), 0);
}

// The message literal is split after \x1a because a hexadecimal escape takes in every hex digit
// that follows, and the "a" of "after" is one.
TEST_F(SuggestSourcesTest, MessageLinesAreReadAsTheirFirst255Characters) {
  // ZEBRA ends at character 255, the second one lies beyond it; CR, LF and
  // CR LF end lines, and nothing after the Ctrl-Z is read.
  folder.WriteFile("MSG.TXT", std::string(250, ' ') + "zebra zebra\rtiger\n\ntiger\r\nzebra\x1a"
                              "after after after");
  driver::WordTable table = driver::ReadMessageWords("MSG.TXT", {});
  ASSERT_EQ(table.Entries.size(), 2u);
  EXPECT_EQ(table.Entries[0].Word, "ZEBRA");
  // One ZEBRA comes from the long line and one from the line before the Ctrl-Z. A count of 3 would
  // mean that the word beyond character 255 was read as well.
  EXPECT_EQ(table.Entries[0].Count, 2u);
  EXPECT_EQ(table.Entries[1].Count, 2u);
}

TEST_F(SuggestSourcesTest, AddedWordsGoOnALineOfTheirOwn) {
  struct Case {
    std::string before;
    std::string after;
  };
  // Line ends already in the file stay as they are, a missing one is added, and the new word
  // always ends in CR LF. A final Ctrl-Z is dropped, since reading stops there and a word after it
  // would not be found. An empty file gets no empty line in front.
  const Case cases[] = {
      {"MODEM\r\n", "MODEM\r\nSYSOP\r\n"},
      {"MODEM\n", "MODEM\nSYSOP\r\n"},
      {"MODEM", "MODEM\r\nSYSOP\r\n"},
      {"MODEM\r\n\x1a", "MODEM\r\nSYSOP\r\n"},
      {"MODEM\x1a", "MODEM\r\nSYSOP\r\n"},
      {"", "SYSOP\r\n"},
  };
  for (const Case& c : cases) {
    folder.WriteFile("LORVANE.WRD", c.before);
    driver::AppendExcludeWord("SYSOP");
    EXPECT_EQ(folder.ReadFile("LORVANE.WRD"), c.after) << c.before;
  }
  // Reading the list back shows that the two words did not run together as MODEMSYSOP.
  folder.WriteFile("LORVANE.WRD", "MODEM");
  driver::AppendExcludeWord("SYSOP");
  EXPECT_EQ(driver::LoadExcludeList().Words, (driver::WordList{"MODEM", "SYSOP"}));
}

TEST_F(SuggestSourcesTest, AddingToAMissingExcludeFileEndsTheRunWithTheOpenError) {
  // Appending needs an existing file: the run ends with code 2 and no file is created in its
  // place.
  EXPECT_EQ(ExitCodeOf([] { driver::AppendExcludeWord("SYSOP"); }), std::optional<int>(2));
  EXPECT_TRUE(RowIs(2, "I discovered the below error while trying to open LORVANE.WRD:"));
  EXPECT_FALSE(folder.Exists("LORVANE.WRD"));
}

// The words of a mail with its headers (a mail reader's edit_headers), a
// news article and a FidoNet message: names, addresses, signatures and
// control lines would otherwise outnumber the words of the message.
TEST_F(SuggestSourcesTest, MailNewsAndFidoNetMessagesCountOnlyTheirText) {
  struct Case {
    const char* name;
    std::string file;
    driver::WordList content;
  };
  // Only the body counts: MODEM three times in the mail, TAGLINE twice in the news article, MODEM
  // twice in the FidoNet message. The words repeated in headers, signatures and control lines
  // would win if those lines were read.
  const Case cases[] = {
      {"mail",
       "From: Sysop Example <sysop@example.org>\nTo: Dave Example <dave@example.org>\n"
       "Cc: \nBcc: \nSubject: Re: cable\nIn-Reply-To: <1234@example.org>\n\n"
       "Hi Dave,\n\n> The modem hangs up every night.\n> The modem is old.\n\n"
       "Replace the modem cable first.\n\n-- \nSysop Example, example.org, Example Street\n",
       {"MODEM"}},
      {"news",
       "Newsgroups: alt.example.tagline\nSubject: Example taglines\n"
       "References: <a@example.org>\n <b@example.org>\n\t<c@example.org>\n"
       "From: Dave Example <dave@example.org>\n\n"
       "Which tagline program? Mine is a tagline collector.\n\n"
       "-- \nDave Example, example.org\n",
       {"TAGLINE"}},
      {"FidoNet",
       "\x01MSGID: 2:123/456 5f3e2a10\r\n\x01REPLY: 2:123/457 11112222\r\n"
       "Hello Dave,\r\n\r\nThe modem works again, the modem cable was loose.\r\n\r\n"
       "--- GoldED+/LNX 1.1.5 GoldED+ GoldED+\r\n"
       " * Origin: GoldED+ point, GoldED+ land (2:123/456.7)\r\n"
       "SEEN-BY: 123/456 GOLDED GOLDED\r\n\x01PATH: 123/456 GOLDED\r\n",
       {"MODEM"}},
  };
  for (const Case& c : cases) {
    folder.WriteFile("MSG.TXT", c.file);
    driver::WordTable table = driver::ReadMessageWords("MSG.TXT", {});
    EXPECT_EQ(driver::ChooseContentList(table), c.content) << c.name;
    // The index holds a word at most once, so the sum is 0 only when neither word was counted at
    // all, not merely outvoted.
    EXPECT_EQ(table.Index.count("EXAMPLE") + table.Index.count("GOLDED"), 0u) << c.name;
  }
}

}  // namespace
}  // namespace suggest_test
