/*
 * Counts the long words of message lines and picks the most frequent ones. The ExcludeList has to
 * be filled first, through ExcludeWordOf and AddExcludeWord, because CountMessageLine consults it
 * while adding words to the WordTable. ChooseContentList comes last, when all lines are counted.
 * The lists and tables belong to the caller; nothing is remembered here between calls.
 */
#include "driver/suggest_words.h"

#include <algorithm>

#include "console/text.h"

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
  // Must come before the push, while the size is still the new entry's position.
  table.Index.emplace(word, table.Entries.size());
  table.Entries.push_back(WordEntry{word, 1});
}

}  // namespace

std::string ExcludeWordOf(const std::string& line) {
  // Cut to the length SplitWords uses, so that a long exclude word still equals the cut word of a
  // message.
  std::string word = line.substr(0, kSuggestWordLength);
  console::RightTrim(word);
  word = console::UpCaseText(std::move(word));
  if (word.empty() || word[0] == ';') return {};
  return word;
}

bool AddExcludeWord(ExcludeList& list, const std::string& word) {
  // A full list is left unchanged; a duplicate is not detected and uses a place in Words.
  if (list.Words.size() >= kMaxExcludeWords) return false;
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
    // Blanking separates words: "mp3player" becomes MP and PLAYER, and only the second is long
    // enough to count.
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
    size_t end = std::min(cleanedLine.find(' ', start), cleanedLine.size());
    words.push_back(cleanedLine.substr(start, std::min(end - start, kSuggestWordLength)));
    // Continues after the whole word, so what was cut off does not turn up as a word of its own.
    at = end;
  }
  return words;
}

void CountMessageLine(const std::string& line, const ExcludeList& exclude, WordTable& table) {
  if (table.Entries.size() >= kMaxTableWords) return;
  for (const std::string& word : SplitWords(CleanMessageLine(line))) {
    if (table.Entries.size() >= kMaxTableWords) return;
    if (word.size() < kMinCountedLength || IsExcluded(exclude, word)) continue;
    CountWord(word, table);
  }
}

WordList ChooseContentList(const WordTable& table) {
  // Stays 0 for an empty table, and the result is then empty.
  uint64_t highest = 0;
  for (const WordEntry& entry : table.Entries) highest = std::max(highest, entry.Count);
  WordList content;
  for (const WordEntry& entry : table.Entries) {
    if (content.size() == kMaxContentWords) break;
    if (entry.Count == highest) content.push_back(entry.Word);
  }
  return content;
}

}  // namespace driver
