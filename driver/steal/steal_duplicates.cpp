// The duplicate search of stealing. On the screen it is a search through the
// whole database, record by record, with a progress bar, that a key stops;
// underneath, the records are read once per steal: the first search reads
// on from the first record, indexing the key of every live record it
// passes, and later searches look their key up in the index before reading
// on from where the last one stopped. The answer is the one the plain
// search would give: the first live record with the key, the records
// appended by this steal included.
#include "driver/steal/steal_duplicates.h"

#include "config/configuration.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/effects.h"
#include "console/screen.h"
#include "database/database.h"
#include "driver/steal/steal.h"
#include "driver/steal/steal_key_index.h"
#include "maintenance/duplicate_key.h"
#include "platform/io_result.h"

namespace driver {

namespace {

std::string StoredText(const std::string& candidate) {
  return candidate.substr(0, database::kMaxTextLength);
}

// Always the fuzzy key, whatever FuzzyDuplicates says. It is taken from the
// first 72 characters, the text a stolen tagline is stored as, and is never
// longer than they are.
void StealKeyInto(const std::string& text, std::string& key) {
  maintenance::DuplicateKeyInto(text, true, key);
}

std::string StealKey(const std::string& text) {
  std::string key;
  StealKeyInto(text, key);
  return key;
}

bool IsLive(const database::TaglineRecord& record) { return record.Deleted == 0; }

struct Bar {
  int column;
  int row;
  int64_t total;
  void Show(int64_t current) const { console::ShowProgress(current, total, column, row); }
  void ShowFound() const { console::ShowProgress(1, 1, column, row); }
};

// A failed read leaves its code pending for the caller's seek to report.
bool RecordHoldsKey(int64_t record, const std::string& key) {
  database::ReadRecord(record);
  if (platform::PendingIOResult() != 0) return false;
  const database::TaglineRecord& buffer = database::State().RecordBuffer;
  return IsLive(buffer) && StealKey(buffer.Text) == key;
}

// A key already waiting stops the search after its first record.
bool FirstRecordHoldsKey(const std::string& key, const Bar& bar) {
  bool holds = RecordHoldsKey(0, key);
  bar.Show(1);
  if (holds) bar.ShowFound();
  return holds;
}

// Reads on from the first record not indexed yet, indexing each, until the
// key turns up, a key is pressed or the file ends.
bool ReadOn(const std::string& key, const Bar& bar) {
  KeyIndex& index = StealingState().Keys;
  const database::TaglineRecord& buffer = database::State().RecordBuffer;
  std::string recordKey;
  ReserveKeys(index, static_cast<size_t>(bar.total));
  database::SeekRecord(index.covered);
  while (index.covered < bar.total) {
    database::ReadNextRecord();
    if (platform::PendingIOResult() != 0) return false;
    int64_t record = index.covered++;
    bar.Show(record + 1);
    if (IsLive(buffer)) {
      StealKeyInto(buffer.Text, recordKey);
      AddKey(index, KeyHash(recordKey), static_cast<int32_t>(record));
      if (recordKey == key) {
        bar.ShowFound();
        return true;
      }
    }
    if (console::KeyPressed()) return false;
  }
  return false;
}

bool SearchRecords(const std::string& key, const Bar& bar) {
  if (bar.total <= 0) return false;
  if (console::KeyPressed()) return FirstRecordHoldsKey(key, bar);
  const KeyIndex& index = StealingState().Keys;
  int64_t hit = FindKey(index, KeyHash(key), [&](int32_t record) { return RecordHoldsKey(record, key); });
  if (hit >= 0) {
    bar.Show(hit + 1);
    bar.ShowFound();
    return true;
  }
  if (index.covered < bar.total) return ReadOn(key, bar);
  bar.Show(bar.total);
  return false;
}

// The index stays whole when a record is appended behind its last record.
void IndexAppended(const std::string& text, int64_t record) {
  KeyIndex& index = StealingState().Keys;
  if (index.covered != record) return;
  AddKey(index, KeyHash(StealKey(text)), static_cast<int32_t>(record));
  index.covered = record + 1;
}

}  // namespace

bool IsStolenDuplicate(const std::string& candidate, SearchForm form) {
  if (!config::Config().DuplicateDetection) return false;
  const std::string key = StealKey(candidate);
  if (form == SearchForm::Full) {
    console::WriteLn();
    console::WriteLn();
  }
  console::TextColor(console::Role::Message);
  console::WriteLn("Press any key to abort search.");
  console::Write("Searching for duplicate tagline: ");
  const Bar bar{console::WhereX(), console::WhereY(), database::CountRecords()};
  console::HideCursor();
  bool found = SearchRecords(key, bar);
  database::SeekRecord(database::State().RecordCount);
  console::ShowCursor();
  console::FlushKeys();
  return found;
}

void AppendStolen(const std::string& candidate) {
  database::DatabaseState& db = database::State();
  const std::string text = StoredText(candidate);
  int64_t record = db.DatabaseFile.FilePos();
  db.RecordBuffer = database::NewRecord(text);
  database::WriteNextRecord();
  IndexAppended(text, record);
  ++StealingState().StolenCount;
}

}  // namespace driver
