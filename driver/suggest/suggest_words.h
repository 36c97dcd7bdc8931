// The words of a message: the exclude list, the word table that counts the
// long words of the message in order of first appearance, and the content
// list of the most frequent ones. Pure functions; the files are read in
// suggest_sources.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace driver {

inline constexpr size_t kSuggestWordLength = 15;   // words and exclude words are cut to this
inline constexpr size_t kMaxExcludeWords = 255;
inline constexpr size_t kMaxTableWords = 1000;
inline constexpr size_t kMaxContentWords = 10;
inline constexpr size_t kMinCountedLength = 5;     // shorter words never count
inline constexpr size_t kMessageLineMax = 255;

using WordList = std::vector<std::string>;

struct ExcludeList {
  WordList Words;  // in file order, at most 255
  std::unordered_set<std::string> Lookup;
};

struct WordEntry {
  std::string Word;
  // Wide, so a word met more than 255 times keeps its real count.
  uint64_t Count = 0;
};

struct WordTable {
  std::vector<WordEntry> Entries;  // in order of first appearance, at most 1000
  std::unordered_map<std::string, size_t> Index;
};

// An exclude-file line as a word: cut to 15 characters, trailing blanks
// removed, upper-cased. Empty for a comment (empty or starting with ";").
std::string ExcludeWordOf(const std::string& line);
// Adds word unless the list is full; false when it is.
bool AddExcludeWord(ExcludeList& list, const std::string& word);
bool IsExcluded(const ExcludeList& list, const std::string& word);

// Which lines of a message hold the writer's own words. Passed over: a
// header block at the start of the file (mail or news: "Name: value" lines
// and their folded continuations, up to the first empty line), everything
// after a "-- " signature line, tearlines, origin lines and kludge lines
// (starting with character 1 or "SEEN-BY:"). Quoted lines stay: a reply's
// topic is in them. Lines that look like header fields are held back until
// the empty line shows they were one; a line that is no header field lets
// them through as text, so a message that merely starts with "Note: ..."
// keeps its words.
struct MessageTextFilter {
  enum class Part : uint8_t { Start, Header, Text, Signature };
  Part part = Part::Start;
  std::vector<std::string> held;
};

using TextLineSink = std::function<void(const std::string&)>;

// Feeds the next line of the message; text receives each line that holds
// words of the message, in order.
void FilterMessageLine(MessageTextFilter& filter, const std::string& line, const TextLineSink& text);
// The end of the message: header-like lines still held were text.
void FinishMessageText(MessageTextFilter& filter, const TextLineSink& text);

// Characters of code 64 or less or above 122 become blanks, a-z upper case.
std::string CleanMessageLine(const std::string& line);
// The words of a cleaned line, each cut to 15 characters.
WordList SplitWords(const std::string& cleanedLine);
// Counts the words of one message line that have 5 or more characters and
// are not excluded. Once the table holds 1000 words nothing more counts.
void CountMessageLine(const std::string& line, const ExcludeList& exclude, WordTable& table);

// The first (at most 10) words of the table, in table order, whose count is
// the highest count.
WordList ChooseContentList(const WordTable& table);

}  // namespace driver
