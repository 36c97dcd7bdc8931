// The tagline database in use: its name, the one open file, the one record
// buffer every read and write goes through, and the record count. The record
// operations test every seek and report a failure through ReportIOError with
// the operation "read", and every write with "write"; single reads are
// untested (their failure surfaces at the next tested operation).
#pragma once

#include <cstdint>
#include <string>

#include "database/tagline_record.h"
#include "platform/record_file.h"

namespace database {

inline constexpr size_t kMaxDatabaseNameLength = 58;
inline constexpr int kSlotCount = 25;

struct DatabaseState {
  std::string DatabaseFileName;  // at most 58 characters
  platform::RecordFile DatabaseFile;
  TaglineRecord RecordBuffer;
  int32_t RecordCount = 0;
  // Slot of ConfigRecord.TaglineFiles in use, 0..24 (25: none).
  int CurrentFileSlot = 0;
};

DatabaseState& State();
// Closes the database in use without a test (its result is discarded) and
// puts the state back to how a run starts.
void ResetDatabaseState();

// Sets DatabaseFileName, cut to 58 characters.
void SetDatabaseFileName(const std::string& name);

// File size in records of the open database (also stored in RecordCount).
int32_t CountRecords();

// Record n into RecordBuffer; the file position is then n + 1.
void ReadRecord(int64_t n);
// Reads the next record at the current position into RecordBuffer. A failed
// read (past the end) leaves RecordBuffer as it was and its code pending.
void ReadNextRecord();
// Writes RecordBuffer at record n (n = RecordCount appends). Every record
// written carries Version 2; a write past the last record raises RecordCount.
// A write that fails leaves the file as it was before it and is reported at
// once as "write" (the run ends there).
void WriteRecord(int64_t n);
// Writes RecordBuffer at the current position, tested as WriteRecord.
void WriteNextRecord();
// The same without the test: a failure (the file already taken back to its
// size before the write) stays pending for the caller to report.
void WriteNextRecordUntested();
// Appends text as a live record at the end of the file; returns its record
// number. RecordCount is that number + 1 afterwards (callers do not add one
// again).
int64_t AppendText(const std::string& text);
// Record n becomes a live, valid record holding text.
void ReplaceText(int64_t n, const std::string& text);
void MarkDeleted(int64_t n);
void Undelete(int64_t n);
// Positions the file at record n ("read" on failure).
void SeekRecord(int64_t n);

// Whether the format test takes a file that ends in part of a record (left
// by an older version or another program).
enum class PartialRecord { Refused, Accepted };

// Opens DatabaseFileName (create dialog when missing, format test, old-format
// conversion). Returns only with the database open and current.
void OpenDatabase();
// The same for the maintenance run modes, which take a file that ends in
// part of a record: the sort writes back whole records only, so it is the
// way back for such a file. RecordCount counts the whole records.
void OpenDatabaseForMaintenance();
enum class OpenFailure { FileNotFound, TooManyOpenFiles, NotAMessageFile, DatabaseNotFound };
// The start-up notices for files that cannot be opened. Returns only after a
// missing database was created.
void ReportOpenFailure(OpenFailure kind, const std::string& name);
// Creates (truncates) name with the five default taglines and leaves it open
// as DatabaseFile; a failed write is reported as "write". RecordCount is 5.
void CreateDefaultDatabase(const std::string& name);
// The size and format test of the open database; converts the old format.
// Ends the run with the invalid-file notice (code 1, file untouched) or an
// "open" report (a file shorter than a record: 100). An empty file passes as
// a database of no records. On return RecordCount is set and RecordBuffer
// holds record 0 (as it was, for an empty file).
void CheckDatabaseFormat(PartialRecord partial = PartialRecord::Refused);
void ConvertOldDatabase();
std::string UnscrambleOldText(const std::string& text);

extern const char* const kDefaultTaglines[5];

}  // namespace database
