#include "driver/suggest/suggest_sources.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "console/colours.h"
#include "console/console.h"
#include "console/screen.h"
#include "console/writers.h"
#include "platform/dos_error.h"
#include "platform/error_report.h"
#include "platform/file_ops.h"
#include "platform/line_breaks.h"
#include "platform/record_file.h"
#include "platform/run_charset.h"
#include "platform/text_file.h"

namespace driver {

namespace {

using platform::kCr;
using platform::kCtrlZ;
using platform::kLf;
// The stretch at the end of a text file in which appending looks for a
// closing Ctrl-Z (platform/text_file.h).
constexpr int64_t kClosingCtrlZWindow = 128;

constexpr const char* kNoExclusion =
    "Common words will not be excluded from the list of suggestions.";

// Why LORVANE.WRD is not read, and what that means.
void AnnounceNoExcludeWords(const char* reason) {
  for (const char* line : {reason, kNoExclusion}) {
    console::WriteBullet(line, console::Role::InfoBullet, console::Role::InfoNotice);
    console::WriteLn();
  }
}

void ReadExcludeWords(platform::TextFile& file, ExcludeList& list) {
  while (list.Words.size() < kMaxExcludeWords && !file.Eof()) {
    std::string word = ExcludeWordOf(file.ReadLine(kSuggestWordLength));
    if (!word.empty()) AddExcludeWord(list, word);
  }
}

std::vector<char> BytesAt(platform::RecordFile& file, int64_t from, int64_t count) {
  std::vector<char> bytes(static_cast<size_t>(count));
  int done = 0;
  if (file.Seek(from) == 0) file.BlockRead(bytes.data(), static_cast<int>(count), &done);
  bytes.resize(static_cast<size_t>(done));
  return bytes;
}

// Where the text of the file ends for an append: at the first Ctrl-Z of its
// last 128 bytes, or at its end.
int64_t TextEnd(platform::RecordFile& file) {
  int64_t size = file.FileSize();
  int64_t from = std::max<int64_t>(0, size - kClosingCtrlZWindow);
  std::vector<char> tail = BytesAt(file, from, size - from);
  auto ctrlZ = std::find(tail.begin(), tail.end(), kCtrlZ);
  return from + (ctrlZ - tail.begin());
}

// Whether the text of the file ends in the middle of a line. Whatever goes
// wrong here is left to the append, which reports it.
bool EndsInOpenLine(const std::string& name) {
  platform::RecordFile file;
  file.Assign(name);
  if (file.Reset(1, platform::OpenMode::ReadOnly) != 0) return false;
  int64_t end = TextEnd(file);
  std::vector<char> last = end > 0 ? BytesAt(file, end - 1, 1) : std::vector<char>{};
  file.Close();
  return !last.empty() && last[0] != kCr && last[0] != kLf;
}

}  // namespace

ExcludeList LoadExcludeList() {
  console::FlushKeys();
  console::ClrScr();
  ExcludeList list;
  // A device or a pipe could feed the readers without end.
  if (platform::IsOtherThanRegularFile(kExcludeFileName)) {
    AnnounceNoExcludeWords("LORVANE.WRD is not a regular file.");
    return list;
  }
  platform::TextFile file;
  file.Assign(kExcludeFileName);
  file.ReadAsOutsideText();
  int code = file.Reset();
  if (code == platform::kDosFileNotFound) AnnounceNoExcludeWords("LORVANE.WRD not found.");
  if (code > platform::kDosPathNotFound) {
    platform::EndRunOnIOError(kExcludeFileName, platform::kOpOpen, code);
  }
  if (code != platform::kDosOk) return list;
  ReadExcludeWords(file, list);
  platform::EndRunOnIOError(kExcludeFileName, platform::kOpClose, file.Close());
  return list;
}

WordTable ReadMessageWords(const std::string& name, const ExcludeList& exclude) {
  WordTable table;
  platform::TextFile file;
  file.Assign(name);
  // The words are counted in code page 437, as the taglines they are
  // looked for in hold them.
  file.ReadAsOutsideText();
  if (platform::IsOtherThanRegularFile(name) || file.Reset() != platform::kDosOk) {
    console::WriteBullet("Can't read ", name, "; no words to suggest from.",
                         console::Role::Bullet, console::Role::ShadedNotice);
    console::WriteLn();
    return table;
  }
  MessageTextFilter filter;
  auto count = [&](const std::string& text) { CountMessageLine(text, exclude, table); };
  while (!file.Eof()) FilterMessageLine(filter, file.ReadLine(kMessageLineMax), count);
  FinishMessageText(filter, count);
  file.Close();  // a failed read only ends the words early
  return table;
}

// The word goes in in the charset the file already holds (the run's for a
// file of plain ASCII), so the file never mixes two.
void AppendExcludeWord(const std::string& word) {
  bool endOpenLine = EndsInOpenLine(kExcludeFileName);
  platform::TextCharset charset = platform::CharsetToAppendTo(kExcludeFileName);
  platform::TextFile file;
  file.Assign(kExcludeFileName);
  platform::EndRunOnIOError(kExcludeFileName, platform::kOpOpen, file.Append());
  if (endOpenLine) file.WriteLine();
  file.WriteLine(platform::EncodeText(word, charset));
  platform::EndRunOnIOError(kExcludeFileName, platform::kOpClose, file.Close());
}

}  // namespace driver
