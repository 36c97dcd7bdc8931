// The sorter's input: the text of every record not marked deleted, damaged
// ones included, one per line.
#include <algorithm>
#include <cstring>
#include <string>

#include "console/console.h"
#include "database/database.h"
#include "maintenance/checkpoint.h"
#include "maintenance/sort_steps.h"
#include "maintenance/stored_records.h"
#include "platform/error_report.h"
#include "platform/io_result.h"
#include "platform/line_breaks.h"
#include "platform/text_file.h"

namespace maintenance {

namespace {

bool HasLineBreakingChar(std::string_view text) {
  for (char c : text) {
    if (static_cast<uint8_t>(c) <= static_cast<uint8_t>(platform::kCtrlZ) &&
        platform::IsLineBreak(c)) {
      return true;
    }
  }
  return false;
}

// A line end inside a text would split it into two taglines, and a Ctrl-Z
// would end the sorter's input there and lose every tagline after it; such
// a character goes to the sorter as a blank, as a tab or a NUL does. Lines
// are gathered with their CR LF and handed to the file in large pieces.
class LineBatch {
 public:
  explicit LineBatch(platform::TextFile& input) : input_(input) { lines_.reserve(kBatchBytes + 80); }
  void Add(std::string_view text) {
    size_t at = lines_.size();
    lines_.append(text);
    if (HasLineBreakingChar(text)) {
      std::replace_if(lines_.begin() + at, lines_.end(), platform::IsLineBreak, ' ');
    }
    lines_ += "\r\n";
    if (lines_.size() >= kBatchBytes) Flush();
  }
  void Flush() {
    input_.Write(lines_);
    lines_.clear();
  }

 private:
  static constexpr size_t kBatchBytes = 60 * 1024;
  platform::TextFile& input_;
  std::string lines_;
};

}  // namespace

void WriteSorterInput() {
  database::DatabaseState& db = database::State();
  platform::TextFile input;
  input.Assign(CurrentSorterFiles().input);
  FailSortStep(kSorterInputName, platform::kOpCreate, input.Rewrite());
  console::WriteLn("Due to the complexity and speed of this sort no percentage bar could be given...");
  LineBatch lines(input);
  bool readFailed = ForEachStoredRecord(db.DatabaseFile, db.RecordCount, [&](const uint8_t* record, int64_t) {
    if (!StoredDeleted(record)) lines.Add(StoredText(record));
  });
  lines.Flush();
  if (readFailed) FailSortStep(db.DatabaseFileName, platform::kOpRead, platform::IOResult());
  FailSortStep(kSorterInputName, platform::kOpCreate, input.Close());
  ReachCheckpoint(Checkpoint::SortInputWritten);
}

}  // namespace maintenance
