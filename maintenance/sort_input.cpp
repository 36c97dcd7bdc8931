// The sorter's input: the text of every record not marked deleted, damaged
// ones included, one per line.
#include <algorithm>
#include <cstring>

#include "console/console.h"
#include "database/database.h"
#include "maintenance/checkpoint.h"
#include "maintenance/sort_steps.h"
#include "maintenance/stored_records.h"
#include "platform/error_report.h"
#include "platform/io_result.h"
#include "platform/text_file.h"

namespace maintenance {

namespace {

constexpr char kCr = 13;
constexpr char kLf = 10;
constexpr char kCtrlZ = 26;

bool BreaksLine(char c) { return c == kCr || c == kLf || c == kCtrlZ; }

bool HasLineBreakingChar(std::string_view text) {
  for (char c : text) {
    if (static_cast<uint8_t>(c) <= static_cast<uint8_t>(kCtrlZ) && BreaksLine(c)) return true;
  }
  return false;
}

// A line end inside a text would split it into two taglines, and a Ctrl-Z
// would end the sorter's input there and lose every tagline after it; such
// a character goes to the sorter as a blank, as a tab or a NUL does. The
// line is handed over whole, with its CR LF, in one write.
void WriteTextLine(platform::TextFile& input, std::string_view text) {
  char line[database::kMaxTextLength + 2];
  std::copy(text.begin(), text.end(), line);
  if (HasLineBreakingChar(text)) std::replace_if(line, line + text.size(), BreaksLine, ' ');
  line[text.size()] = kCr;
  line[text.size() + 1] = kLf;
  input.Write(std::string_view(line, text.size() + 2));
}

}  // namespace

void WriteSorterInput() {
  database::DatabaseState& db = database::State();
  platform::TextFile input;
  input.Assign(kSorterInputName);
  FailSortStep(kSorterInputName, platform::kOpCreate, input.Rewrite());
  console::WriteLn("Due to the complexity and speed of this sort no percentage bar could be given...");
  bool readFailed = ForEachStoredRecord(db.DatabaseFile, db.RecordCount, [&](const uint8_t* record, int64_t) {
    if (!StoredDeleted(record)) WriteTextLine(input, StoredText(record));
  });
  if (readFailed) FailSortStep(db.DatabaseFileName, platform::kOpRead, platform::IOResult());
  FailSortStep(kSorterInputName, platform::kOpCreate, input.Close());
  ReachCheckpoint(Checkpoint::SortInputWritten);
}

}  // namespace maintenance
