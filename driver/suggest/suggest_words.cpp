/*
 * Reduces a message to the writer's own text, counts its long words and picks the most frequent
 * ones. Lines go one by one through FilterMessageLine, which keeps its progress in the caller's
 * MessageTextFilter and hands text lines to a sink; FinishMessageText must follow the last line,
 * or header-like lines still held are lost. CountMessageLine cleans, splits and counts a text line
 * into a WordTable, passing over the words of an ExcludeList, and ChooseContentList reads the
 * table once it is filled.
 */
#include "driver/suggest/suggest_words.h"

#include <algorithm>

#include "console/text.h"
#include "driver/message_split.h"

namespace driver {

namespace {

constexpr unsigned char kLastBlankedBelow = 64;  // '@' and everything below it
constexpr unsigned char kLastKept = 122;         // 'z'

void CountWord(const std::string& word, WordTable& table) {
  auto found = table.Index.find(word);
  if (found != table.Index.end()) {
    ++table.Entries[found->second].Count;
    return;
  }
  // Index holds the position in Entries, so the size must be taken before the push: the first word
  // gets 0.
  table.Index.emplace(word, table.Entries.size());
  table.Entries.push_back(WordEntry{word, 1});
}

constexpr const char* kSignatureLine = "-- ";
constexpr char kKludgeMark = 1;
constexpr const char* kSeenBy = "SEEN-BY:";
// A file that starts with more header-like lines than any mail carries is
// not held back in memory any longer: it is taken as text.
constexpr size_t kMaxHeldHeaderLines = 1000;

// Searching backwards from position 0 can only match at the start, so the rest of the line is not
// scanned.
bool StartsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

// RFC 5322: a field name of printable characters other than ":", then ":".
bool IsHeaderField(const std::string& line) {
  size_t colon = line.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  for (size_t i = 0; i < colon; ++i) {
    auto c = static_cast<unsigned char>(line[i]);
    if (c < 33 || c > 126) return false;
  }
  return true;
}

bool IsFoldedContinuation(const std::string& line) {
  return !line.empty() && (line[0] == ' ' || line[0] == '\t');
}

bool IsFidoControlLine(const std::string& line) {
  return IsTearline(line, CopyMode::Line) || IsOriginLine(line) ||
         (!line.empty() && line[0] == kKludgeMark) || StartsWith(line, kSeenBy);
}

void FilterTextLine(MessageTextFilter& filter, const std::string& line, const TextLineSink& text) {
  // The comparison is exact, so "--" without the trailing blank is ordinary text.
  if (line == kSignatureLine) {
    filter.part = MessageTextFilter::Part::Signature;
  } else if (!IsFidoControlLine(line)) {
    text(line);
  }
}

void ReleaseHeld(MessageTextFilter& filter, const TextLineSink& text) {
  filter.part = MessageTextFilter::Part::Text;
  std::vector<std::string> held = std::move(filter.held);
  filter.held.clear();
  // Held lines still pass the text filter: "SEEN-BY: 1/2" has the form of a header field and may
  // be held, but must not come out as text.
  for (const std::string& line : held) {
    FilterTextLine(filter, line, text);
    if (filter.part == MessageTextFilter::Part::Signature) return;
  }
}

// Header block so far: an empty line ends it, a header line joins it, and
// anything else shows it was text.
void FilterHeaderLine(MessageTextFilter& filter, const std::string& line, const TextLineSink& text) {
  // Before the first field there is nothing to continue, so a message that opens with an indented
  // line is text at once.
  bool fieldLine = filter.part == MessageTextFilter::Part::Start
                       ? IsHeaderField(line)
                       : IsHeaderField(line) || IsFoldedContinuation(line);
  // Only now are the held lines known to be a header; they are dropped together with the empty
  // line. An empty line in Start takes the last branch and is passed on as text.
  if (filter.part == MessageTextFilter::Part::Header && line.empty()) {
    filter.held.clear();
    filter.part = MessageTextFilter::Part::Text;
  } else if (fieldLine && filter.held.size() < kMaxHeldHeaderLines) {
    filter.held.push_back(line);
    filter.part = MessageTextFilter::Part::Header;
  } else {
    // Also reached by a header-like line when 1000 are already held. The held lines go out before
    // the current one to keep the message order.
    ReleaseHeld(filter, text);
    if (filter.part == MessageTextFilter::Part::Text) FilterTextLine(filter, line, text);
  }
}

}  // namespace

void FilterMessageLine(MessageTextFilter& filter, const std::string& line, const TextLineSink& text) {
  switch (filter.part) {
    case MessageTextFilter::Part::Start:
    case MessageTextFilter::Part::Header:
      FilterHeaderLine(filter, line, text);
      return;
    case MessageTextFilter::Part::Text:
      FilterTextLine(filter, line, text);
      return;
    case MessageTextFilter::Part::Signature:
      return;
  }
}

void FinishMessageText(MessageTextFilter& filter, const TextLineSink& text) {
  // A message that is just "Note: call home" is still held here and becomes text now.
  if (filter.part == MessageTextFilter::Part::Header) ReleaseHeld(filter, text);
}

std::string ExcludeWordOf(const std::string& line) {
  std::string word = line.substr(0, kSuggestWordLength);
  console::RightTrim(word);
  // Lookups compare exactly, so the word needs the same upper case that CleanMessageLine gives the
  // message.
  word = console::UpCaseText(std::move(word));
  if (word.empty() || word[0] == ';') return {};
  return word;
}

bool AddExcludeWord(ExcludeList& list, const std::string& word) {
  if (list.Words.size() >= kMaxExcludeWords) return false;
  // A repeated word takes another of the 255 places in Words, while Lookup keeps it once.
  list.Words.push_back(word);
  list.Lookup.insert(word);
  return true;
}

bool IsExcluded(const ExcludeList& list, const std::string& word) {
  return list.Lookup.count(word) != 0;
}

std::string CleanMessageLine(const std::string& line) {
  std::string cleaned = line;
  for (char& c : cleaned) {
    auto code = static_cast<unsigned char>(c);
    // Digits and the apostrophe are blanked, so "don't" becomes DON and T; codes 91 to 96, such as
    // "_", stay part of a word.
    if (code <= kLastBlankedBelow || code > kLastKept) c = ' ';
  }
  return console::UpCaseText(std::move(cleaned));
}

WordList SplitWords(const std::string& cleanedLine) {
  WordList words;
  size_t at = 0;
  while (at < cleanedLine.size()) {
    size_t start = cleanedLine.find_first_not_of(' ', at);
    if (start == std::string::npos) break;
    // The last word has no blank after it; find then gives npos, which the minimum turns into the
    // end of the line.
    size_t end = std::min(cleanedLine.find(' ', start), cleanedLine.size());
    words.push_back(cleanedLine.substr(start, std::min(end - start, kSuggestWordLength)));
    // Going on from the real end drops the tail of a long word: 20 letters give one word of 15,
    // not a second one of 5.
    at = end;
  }
  return words;
}

void CountMessageLine(const std::string& line, const ExcludeList& exclude, WordTable& table) {
  if (table.Entries.size() >= kMaxTableWords) return;
  for (const std::string& word : SplitWords(CleanMessageLine(line))) {
    // Checked again for each word because the table can fill up in the middle of a line; from then
    // on even words already in it gain no count.
    if (table.Entries.size() >= kMaxTableWords) return;
    if (word.size() < kMinCountedLength || IsExcluded(exclude, word)) continue;
    CountWord(word, table);
  }
}

WordList ChooseContentList(const WordTable& table) {
  uint64_t highest = 0;
  for (const WordEntry& entry : table.Entries) highest = std::max(highest, entry.Count);
  WordList content;
  for (const WordEntry& entry : table.Entries) {
    if (content.size() == kMaxContentWords) break;
    // Counts of 3, 1 and 3 give the first and third word. When every word occurs once, all tie and
    // the first ten are taken; an empty table gives an empty list.
    if (entry.Count == highest) content.push_back(entry.Word);
  }
  return content;
}

}  // namespace driver
