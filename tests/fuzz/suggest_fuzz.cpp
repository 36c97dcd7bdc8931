// The exclude-word file and the message text of a suggestion from arbitrary
// bytes: the exclude list, the word table and the content list must keep
// their limits and shapes for every input, whether read from the files or
// counted line by line.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/headless.h"
#include "driver/suggest/suggest_sources.h"
#include "driver/suggest/suggest_words.h"
#include "platform/exit.h"
#include "platform/io_result.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}

void CheckExcludeList(const driver::ExcludeList& list) {
  Check(list.Words.size() <= driver::kMaxExcludeWords);
  for (const std::string& word : list.Words) {
    Check(!word.empty() && word.size() <= driver::kSuggestWordLength);
    Check(word[0] != ';' && word.back() != ' ');
    Check(std::none_of(word.begin(), word.end(), IsLower));
    Check(driver::IsExcluded(list, word));
  }
}

bool IsCountedCharacter(char c) {
  auto code = static_cast<unsigned char>(c);
  return code > 64 && code <= 122 && !IsLower(c);
}

void CheckTable(const driver::WordTable& table, const driver::ExcludeList& exclude) {
  Check(table.Entries.size() <= driver::kMaxTableWords);
  Check(table.Index.size() == table.Entries.size());
  for (size_t i = 0; i < table.Entries.size(); ++i) {
    const driver::WordEntry& entry = table.Entries[i];
    Check(entry.Word.size() >= driver::kMinCountedLength && entry.Word.size() <= driver::kSuggestWordLength);
    Check(std::all_of(entry.Word.begin(), entry.Word.end(), IsCountedCharacter));
    Check(entry.Count >= 1 && !driver::IsExcluded(exclude, entry.Word));
    Check(table.Index.at(entry.Word) == i);
  }
}

void CheckContent(const driver::WordTable& table) {
  driver::WordList content = driver::ChooseContentList(table);
  Check(content.size() <= driver::kMaxContentWords);
  Check(content.empty() == table.Entries.empty());
  uint64_t highest = 0;
  for (const driver::WordEntry& entry : table.Entries) highest = std::max(highest, entry.Count);
  size_t next = 0;  // content words appear in table order
  for (const std::string& word : content) {
    size_t at = table.Index.at(word);
    Check(at >= next && table.Entries[at].Count == highest);
    next = at + 1;
  }
}

// The readers, on the bytes as LORVANE.WRD in the current folder and as the
// message; the folder is entered only for the call, so libFuzzer's relative
// corpus path keeps working.
void CheckFiles(const std::string& bytes) {
  std::ofstream(Folder() / "LORVANE.WRD", std::ios::binary | std::ios::trunc) << bytes;
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(Folder());
  console::headless::Start();
  driver::ExcludeList exclude;
  try {
    exclude = driver::LoadExcludeList();
  } catch (const platform::ProgramExit&) {
    std::abort();  // an existing readable file never ends the run
  }
  std::filesystem::current_path(previous);
  CheckExcludeList(exclude);
  driver::WordTable table = driver::ReadMessageWords((Folder() / "LORVANE.WRD").string(), exclude);
  CheckTable(table, exclude);
  CheckContent(table);
  Check(platform::PendingIOResult() == 0);
}

std::vector<std::string> LinesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  for (size_t start = 0; start <= bytes.size();) {
    size_t end = std::min(bytes.find('\n', start), bytes.size());
    lines.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The same bytes cut into lines for the pure routines: all of them as
// exclude lines first, then as message lines.
void CheckLines(const std::string& bytes) {
  std::vector<std::string> lines = LinesOf(bytes);
  driver::ExcludeList exclude;
  for (const std::string& line : lines) {
    std::string word = driver::ExcludeWordOf(line);
    if (!word.empty()) driver::AddExcludeWord(exclude, word);
  }
  driver::WordTable table;
  for (const std::string& line : lines) driver::CountMessageLine(line, exclude, table);
  CheckExcludeList(exclude);
  CheckTable(table, exclude);
  CheckContent(table);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/lorvane-suggest-fuzz-XXXXXX";
  if (mkdtemp(folder) == nullptr) std::abort();
  Folder() = folder;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  CheckLines(bytes);
  CheckFiles(bytes);
  return 0;
}
