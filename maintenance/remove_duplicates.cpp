// Duplicate removal: after the sort, records with equal keys lie next to
// each other; the first of each run of equal keys stays, every later one is
// marked deleted in place, and the purge then removes them.
#include <cstdint>
#include <cstring>

#include "config/configuration.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/effects.h"
#include "console/screen.h"
#include "database/database.h"
#include "database/database_use.h"
#include "maintenance/checkpoint.h"
#include "maintenance/database_files.h"
#include "maintenance/duplicate_key.h"
#include "maintenance/maintenance.h"
#include "maintenance/stored_records.h"
#include "platform/error_report.h"
#include "platform/io_result.h"

namespace maintenance {

namespace {

using namespace console;

constexpr int kPurgeRow = 17;
constexpr int kLineBreaksBeforePurge = 8;

// One pass over the sorted database. Only one key besides the current
// record's is kept: the key of the run's first record, which every later
// record of the run is compared with.
struct Search {
  int64_t records = 0;
  int64_t read = 0;  // records read so far: the position of the file
  bool fuzzy = true;
  int column = 0, row = 0;
  database::RecordBytes reference{};
  database::RecordBytes current{};
  std::string referenceKey;
  std::string currentKey;
};

// The end of the keyboard input (a run from cron) is no abort.
bool KeyWaiting() { return KeyPressed() && !console::InputEnded(); }

void ReadNext(Search& s, database::RecordBytes& into) {
  database::DatabaseState& db = database::State();
  db.DatabaseFile.Read(into.data());
  ++s.read;
  if (platform::PendingIOResult() != 0) {
    platform::EndRunOnIOError(db.DatabaseFileName, platform::kOpRead, platform::IOResult());
  }
}

// The mark goes to the file at once, over the record just read.
void MarkCurrentDeleted(Search& s) {
  database::DatabaseState& db = database::State();
  database::TaglineRecord record = database::DecodeRecord(s.current);
  record.Deleted = 1;
  s.current = database::EncodeRecord(record);
  database::SeekRecord(s.read - 1);
  db.DatabaseFile.Write(s.current.data());
  platform::EndRunOnIOError(db.DatabaseFileName, platform::kOpWrite, platform::IOResult());
}

// Reads on until a record with another key; that record becomes the
// reference of the next run. True when it did: the keyboard was looked at
// just before that record was read.
bool MarkRestOfRun(Search& s) {
  while (s.read < s.records && !KeyWaiting()) {
    ReadNext(s, s.current);
    DuplicateKeyInto(StoredText(s.current.data()), s.fuzzy, s.currentKey);
    if (s.currentKey != s.referenceKey) {
      s.reference = s.current;
      s.referenceKey.swap(s.currentKey);
      return true;
    }
    MarkCurrentDeleted(s);
  }
  return false;
}

// The keyboard is looked at once per record read. After a run that ended on
// a new reference, the outer loop goes on with the answer the inner loop had
// just before reading it: asking again at once would only add a system call
// per record, and a key pressed meanwhile is seen before the next read.
void MarkDuplicates(Search& s) {
  if (s.records == 0) return;
  ReadNext(s, s.reference);
  bool referenceFromRun = false;  // its key known, the keyboard just looked at
  while (s.read < s.records && (referenceFromRun || !KeyWaiting())) {
    ReachCheckpoint(Checkpoint::DuplicateRun);
    ShowProgress(s.read, s.records - 1, s.column, s.row);
    if (!referenceFromRun) DuplicateKeyInto(StoredText(s.reference.data()), s.fuzzy, s.referenceKey);
    if (StoredDeleted(s.reference.data())) {
      ReadNext(s, s.reference);
      referenceFromRun = false;
      continue;
    }
    referenceFromRun = MarkRestOfRun(s);
  }
}

void WriteHeader(bool fuzzy) {
  TextColor(Role::Explanation);
  Write("Fuzzy Logic Duplication Removal Routine: ");
  TextColor(Role::Value);
  Write(fuzzy ? "Enabled" : "Disabled");
  WriteLn();
  WriteLn();
}

void StartSearchLine(Search& s) {
  TextColor(Role::Explanation);
  WriteLn();
  WriteLn();
  Write("Press any key to abort.");
  WriteLn();
  WriteLn();
  TextColor(Role::ProgressLabel);
  Write("Searching for duplicate taglines: ");
  s.column = WhereX();
  s.row = WhereY();
  HideCursor();
}

}  // namespace

// The database is held from the sort to the end of the purge, so that no
// other run's tagline comes in between and is lost by the purge's copy.
void RemoveDuplicates(bool pauseAtEnd) {
  database::DatabaseUse use(database::Use::Change);
  Search s;
  s.fuzzy = config::Config().FuzzyDuplicates;
  WriteHeader(s.fuzzy);
  ReopenDatabase();
  bool sortFailed = false;
  SortDatabase(sortFailed);
  if (sortFailed) return;
  ReopenDatabase();
  s.records = database::State().RecordCount;
  StartSearchLine(s);
  MarkDuplicates(s);
  if (KeyWaiting()) {
    // The key stays in the buffer; the marks written so far stay in the file.
    if (s.records - 1 >= 1) ShowProgress(s.records - 1, s.records - 1, s.column, s.row);
    return;
  }
  for (int i = 0; i < kLineBreaksBeforePurge; ++i) WriteLn();
  GotoXY(1, kPurgeRow);
  PurgeDeleted(pauseAtEnd);
}

}  // namespace maintenance
