// The record operations on the open database. Every seek is tested and a
// failure reported as "read"; every write is tested and a failure reported
// as "write". Single reads are not tested, so their failure stays pending
// until the next tested operation reports it.
#include <algorithm>
#include <limits>

#include "database/database.h"
#include "platform/error_report.h"
#include "platform/io_result.h"

namespace database {

DatabaseState& State() {
  static DatabaseState state;
  return state;
}

void ResetDatabaseState() {
  DatabaseState& db = State();
  if (db.DatabaseFile.IsOpen()) db.DatabaseFile.Close();
  platform::IOResult();
  db.DatabaseFileName.clear();
  db.RecordBuffer = TaglineRecord{};
  db.RecordCount = 0;
  db.CurrentFileSlot = 0;
}

void SetDatabaseFileName(const std::string& name) {
  State().DatabaseFileName = name.substr(0, std::min(name.size(), kMaxDatabaseNameLength));
}

namespace {

int32_t ClampCount(int64_t records) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(records, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t CountRecords() {
  DatabaseState& db = State();
  int64_t records = db.DatabaseFile.FileSize();
  if (platform::PendingIOResult() == 0) db.RecordCount = ClampCount(records);
  return db.RecordCount;
}

void SeekRecord(int64_t n) {
  DatabaseState& db = State();
  platform::EndRunOnIOError(db.DatabaseFileName, platform::kOpRead, db.DatabaseFile.Seek(n));
}

// A read that fails leaves the buffer as it was.
void ReadNextRecord() {
  DatabaseState& db = State();
  RecordBytes bytes{};
  db.DatabaseFile.Read(bytes.data());
  if (platform::PendingIOResult() == 0) db.RecordBuffer = DecodeRecord(bytes);
}

void ReadRecord(int64_t n) {
  SeekRecord(n);
  ReadNextRecord();
}

// Every record this program writes is of the current format. A write past
// the last record grows the count with the file.
void WriteNextRecordUntested() {
  DatabaseState& db = State();
  db.RecordBuffer.Version = kCurrentVersion;
  RecordBytes bytes = EncodeRecord(db.RecordBuffer);
  db.DatabaseFile.Write(bytes.data());
  if (platform::PendingIOResult() == 0 && db.DatabaseFile.FilePos() > db.RecordCount)
    db.RecordCount = ClampCount(db.DatabaseFile.FilePos());
}

// The record file has already taken the file back to its size before the
// write, so the report leaves the database as it was. A failure that was
// pending before (an untested read) is left for the caller's next test.
void WriteNextRecord() {
  bool earlierFailure = platform::PendingIOResult() != 0;
  WriteNextRecordUntested();
  if (!earlierFailure && platform::PendingIOResult() != 0) {
    platform::EndRunOnIOError(State().DatabaseFileName, platform::kOpWrite, platform::IOResult());
  }
}

void WriteRecord(int64_t n) {
  SeekRecord(n);
  WriteNextRecord();
}

int64_t AppendText(const std::string& text) {
  int64_t n = CountRecords();
  SeekRecord(n);
  DatabaseState& db = State();
  db.RecordBuffer.Deleted = 0;
  SetRecordText(db.RecordBuffer, text);
  WriteNextRecord();
  return n;
}

void ReplaceText(int64_t n, const std::string& text) {
  SeekRecord(n);
  DatabaseState& db = State();
  db.RecordBuffer.Deleted = 0;
  SetRecordText(db.RecordBuffer, text);
  WriteNextRecord();
}

namespace {

void SetDeletedByte(int64_t n, uint8_t deleted) {
  ReadRecord(n);
  State().RecordBuffer.Deleted = deleted;
  WriteRecord(n);
}

}  // namespace

void MarkDeleted(int64_t n) { SetDeletedByte(n, 1); }

void Undelete(int64_t n) { SetDeletedByte(n, 0); }

}  // namespace database
