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

// A line end inside a text would split it into two taglines, and a Ctrl-Z
// would end the sorter's input there and lose every tagline after it; such
// a character goes to the sorter as a blank, as a tab or a NUL does.
void WriteTextLine(platform::TextFile& input, std::string_view text) {
  if (std::none_of(text.begin(), text.end(), BreaksLine)) {
    input.WriteLine(text);
    return;
  }
  char line[database::kMaxTextLength];
  std::copy(text.begin(), text.end(), line);
  std::replace_if(line, line + text.size(), BreaksLine, ' ');
  input.WriteLine(std::string_view(line, text.size()));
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
