/*
 * Checks the counting of words without files or a screen. A message line is cleaned, split into
 * words and counted into a table, from which the words sharing the highest count become the
 * content list. The exclude list is built separately and consulted while counting, so it must be
 * complete before the first line is counted. The last tests cover the filter that decides
 * beforehand which lines of a message reach the counting at all; it carries its state from line to
 * line and must be finished after the last one.
 */
#include "driver/suggest/suggest_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace driver {
namespace {

// Counts all lines into one table, as for a single message, so that the limits and the order of
// first appearance span its lines.
WordTable Count(const std::vector<std::string>& lines, const ExcludeList& exclude = {}) {
  WordTable table;
  for (const std::string& line : lines) CountMessageLine(line, exclude, table);
  return table;
}

uint64_t CountOf(const WordTable& table, const std::string& word) {
  // The index gives a word's position in Entries, where its count is kept. A word that was never
  // counted gives 0, the same as an excluded one.
  auto found = table.Index.find(word);
  return found == table.Index.end() ? 0 : table.Entries[found->second].Count;
}

std::string Repeated(const std::string& word, int times) {
  std::string line;
  for (int i = 0; i < times; ++i) line += word + " ";
  return line;
}

// Five letters spelling n in base 26, so every n gives a different word.
std::string WordNumber(int n) {
  // The lowest digit comes first: 27 gives QBBAA and 999 gives QLMBA. The leading Q makes five
  // letters, the shortest length that is counted.
  std::string word = "Q";
  for (int i = 0; i < 4; ++i, n /= 26) word += static_cast<char>('A' + n % 26);
  return word;
}

TEST(SuggestWordsTest, MessageLinesSplitIntoUpperCaseWordsOfAtMost15) {
  struct Case {
    std::string line;
    WordList words;
  };
  // Codes 65 to 96 make up a word, so brackets, caret, underscore and backquote stay in it, while
  // @ (64), { (123), digits and accented letters split it. That is why "caf\x82s" gives CAF and S.
  const Case cases[] = {
      {"I'm sure you can't", {"I", "M", "SURE", "YOU", "CAN", "T"}},
      {"abc123def,ghi", {"ABC", "DEF", "GHI"}},
      {"mail@node {brace} caf\x82s", {"MAIL", "NODE", "BRACE", "CAF", "S"}},
      {"[a]^_` keeps codes 91 to 96", {"[A]^_`", "KEEPS", "CODES", "TO"}},
      {"   lead   trail   ", {"LEAD", "TRAIL"}},
      {"abcdefghijklmnopqrst", {"ABCDEFGHIJKLMNO"}},
      {"\t\x7f\xff", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitWords(CleanMessageLine(c.line)), c.words) << c.line;
}

TEST(SuggestWordsTest, ThreeWordsOfThreeOccurrencesFormTheListInOrderOfFirstAppearance) {
  // ZEBRA, TAGLINE and MODEM occur three times each and CROSSING twice. Only the top count makes
  // the list, so CROSSING stays out although it appears before TAGLINE.
  WordTable table = Count({"Zebra crossing, tagline and modem.", "A modem, a zebra: the tagline!",
                           "Crossing modem zebra tagline.", "Other words once: sysop reader"});
  EXPECT_EQ(ChooseContentList(table), (WordList{"ZEBRA", "TAGLINE", "MODEM"}));
  EXPECT_EQ(CountOf(table, "CROSSING"), 2u);
}

TEST(SuggestWordsTest, TheFirstWordCountsLikeEveryOther) {
  WordTable once = Count({"Hello"});
  ASSERT_EQ(once.Entries.size(), 1u);
  EXPECT_EQ(once.Entries[0].Word, "HELLO");
  EXPECT_EQ(once.Entries[0].Count, 1u);

  // HELLO and FRIEND reach two and THERE has one; "dear" is too short to count. The second "hello"
  // must find the entry made by the very first word of the table.
  WordTable table = Count({"Hello there, dear friend", "friend hello"});
  EXPECT_EQ(table.Entries[0].Word, "HELLO");
  EXPECT_EQ(table.Entries[0].Count, 2u);
  EXPECT_EQ(ChooseContentList(table), (WordList{"HELLO", "FRIEND"}));
}

TEST(SuggestWordsTest, ShortWordsAndContractionsNeverCount) {
  // The apostrophe splits a contraction, so "isn't" becomes ISN and T. All other words here have
  // at most four letters.
  WordTable table = Count({"I'm sure we can't, won't, don't; tags byte node echo", "isn't"});
  EXPECT_TRUE(table.Entries.empty());
  EXPECT_TRUE(ChooseContentList(table).empty());
}

TEST(SuggestWordsTest, LongWordsCountAsTheirFirst15Letters) {
  // Words of 20 and 18 letters become the same entry once cut to 15, and their counts add up.
  WordTable table = Count({"abcdefghijklmnopqrst and ABCDEFGHIJKLMNOxyz"});
  EXPECT_EQ(ChooseContentList(table), (WordList{"ABCDEFGHIJKLMNO"}));
  EXPECT_EQ(CountOf(table, "ABCDEFGHIJKLMNO"), 2u);
}

TEST(SuggestWordsTest, ExcludedWordsNeverCount) {
  ExcludeList exclude;
  // The entry is given in capitals because message words are compared after they have been turned
  // into capitals.
  AddExcludeWord(exclude, "MODEM");
  WordTable table = Count({"modem modem MODEM sysop"}, exclude);
  EXPECT_EQ(CountOf(table, "MODEM"), 0u);
  EXPECT_EQ(ChooseContentList(table), (WordList{"SYSOP"}));
}

TEST(SuggestWordsTest, AWordMetMoreThan255TimesKeepsItsRealCount) {
  // With an 8-bit count 300 would wrap to 44 and lose to the 45 of TIGER.
  WordTable table = Count({Repeated("tiger", 45), Repeated("zebra", 150), Repeated("zebra", 150)});
  EXPECT_EQ(CountOf(table, "ZEBRA"), 300u);
  EXPECT_EQ(ChooseContentList(table), (WordList{"ZEBRA"}));
}

TEST(SuggestWordsTest, NothingCountsOnceTheTableHolds1000Words) {
  std::vector<std::string> lines;
  for (int n = 0; n < 1000; ++n) lines.push_back(WordNumber(n));
  // With 1000 entries in the table even words already in it stop counting, so word 0 stays at 1
  // although it occurs again here.
  lines.push_back("Fresh word " + WordNumber(0) + " " + WordNumber(999));
  WordTable table = Count(lines);
  EXPECT_EQ(table.Entries.size(), 1000u);
  EXPECT_EQ(CountOf(table, "FRESH"), 0u);
  EXPECT_EQ(CountOf(table, WordNumber(0)), 1u);
  EXPECT_EQ(table.Entries[999].Word, WordNumber(999));
}

TEST(SuggestWordsTest, TheContentListHoldsAtMostTenOfTheTopWords) {
  std::string line;
  // All twelve words occur once and tie for the top, so the limit decides: the ten met first stay,
  // numbers 0 to 9.
  for (int n = 0; n < 12; ++n) line += WordNumber(n) + " ";
  WordList content = ChooseContentList(Count({line}));
  ASSERT_EQ(content.size(), 10u);
  EXPECT_EQ(content.front(), WordNumber(0));
  EXPECT_EQ(content.back(), WordNumber(9));
  EXPECT_TRUE(ChooseContentList(WordTable{}).empty());
}

TEST(SuggestWordsTest, ExcludeLinesBecomeWordsOrComments) {
  struct Case {
    std::string line;
    std::string word;
  };
  // An empty result stands for a comment or a blank line. The line is cut to 15 characters before
  // its trailing blanks go: 14 letters and one blank of "abcdefghijklmn   tail" remain, which
  // gives the 14 letters. A blank between two words is kept.
  const Case cases[] = {
      {"modem", "MODEM"},
      {"Modem   ", "MODEM"},
      {";modem", ""},
      {"; a comment", ""},
      {"", ""},
      {"      ", ""},
      {"abcdefghijklmnopqrst", "ABCDEFGHIJKLMNO"},
      {"abcdefghijklmn   tail", "ABCDEFGHIJKLMN"},
      {"two words", "TWO WORDS"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExcludeWordOf(c.line), c.word) << c.line;
}

TEST(SuggestWordsTest, TheExcludeListHoldsAtMost255Words) {
  ExcludeList list;
  for (int n = 0; n < 255; ++n) EXPECT_TRUE(AddExcludeWord(list, WordNumber(n)));
  // A full list refuses the word and says so by its result; the words already in it stay.
  EXPECT_FALSE(AddExcludeWord(list, "EXTRA"));
  EXPECT_EQ(list.Words.size(), 255u);
  EXPECT_TRUE(IsExcluded(list, WordNumber(254)));
  EXPECT_FALSE(IsExcluded(list, "EXTRA"));
}

std::vector<std::string> TextLines(const std::vector<std::string>& message) {
  std::vector<std::string> kept;
  MessageTextFilter filter;
  auto keep = [&](const std::string& line) { kept.push_back(line); };
  for (const std::string& line : message) FilterMessageLine(filter, line, keep);
  // Lines that may belong to a header block are held back until the block proves complete. Without
  // this call, a message that ends before its empty line would lose them.
  FinishMessageText(filter, keep);
  return kept;
}

// Which lines of a message carry its words; empty lines pass (they count
// nothing). Whole mail, news and FidoNet files: suggest_sources_test.cpp.
TEST(MessageTextFilterTest, PassesOverHeadersSignaturesAndControlLines) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* name;
    Lines message;
    Lines kept;
  };
  // A header block must start on the first line, consist of fields and their continuations, and
  // end with an empty line, which goes with it. If one of these fails, all its lines are text. A
  // signature starts at "-- " with its blank and takes everything after it, while kludges,
  // tearlines and origin lines are dropped wherever they stand here.
  const Case cases[] = {
      {"header block", {"Subject: modem", "To: sysop", "", "body"}, {"body"}},
      {"folded header", {"References: <a@b>", "\t<c@d>", " <e@f>", "", "body"}, {"body"}},
      {"header field names without blanks",
       {"X-Mailer/Agent!: any", "Cc:", "", "body"}, {"body"}},
      {"a first line that only looks like a field",
       {"Note: the board is down", "back tomorrow", "", "bye"},
       {"Note: the board is down", "back tomorrow", "", "bye"}},
      {"fields without the empty line", {"Subject: modem", "From: sysop"},
       {"Subject: modem", "From: sysop"}},
      {"no header after an empty first line", {"", "Subject: modem", "", "x"},
       {"", "Subject: modem", "", "x"}},
      {"a header later on is text", {"Hello", "Subject: modem", ""}, {"Hello", "Subject: modem", ""}},
      {"a blank in the field name", {"Dear Dave: hello", "", "x"}, {"Dear Dave: hello", "", "x"}},
      {"continuation first", {" folded: no", "", "x"}, {" folded: no", "", "x"}},
      {"signature", {"text", "-- ", "Dave", "", "more"}, {"text"}},
      {"dashes without the blank", {"text", "--", "Dave"}, {"text", "--", "Dave"}},
      {"quoted lines stay", {"> modem trouble", " DK> modem"}, {"> modem trouble", " DK> modem"}},
      {"tearline and origin",
       {"text", "--- GoldED+/LNX 1.1.5", " * Origin: Point (2:1/2)", "---"}, {"text"}},
      {"kludges", {"\x01MSGID: 2:1/2 1234", "text", "SEEN-BY: 1/2 3/4", "\x01PATH: 1/2"}, {"text"}},
      {"kludge case", {"Seen-by: 1/2"}, {"Seen-by: 1/2"}},
      {"header block, then FidoNet lines",
       {"From: Dave", "", "text", "--- tearline", "-- ", "sig"}, {"text"}},
  };
  for (const Case& c : cases) EXPECT_EQ(TextLines(c.message), c.kept) << c.name;
}

TEST(MessageTextFilterTest, AnEndlessRunOfFieldsIsTakenAsText) {
  // These lines would form a valid header block, ended by the empty line, and vanish. The filter
  // gives up before that and hands on all 1500 fields and the empty line, so the lines it holds
  // back stay limited.
  std::vector<std::string> message(1500, "Word: zebra");
  message.push_back("");
  EXPECT_EQ(TextLines(message).size(), 1501u);
}

}  // namespace
}  // namespace driver
