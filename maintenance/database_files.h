// Reopening the database and putting a rebuilt copy in its place.
#pragma once

#include <functional>
#include <string>

#include "platform/record_file.h"

namespace maintenance {

// Opens the database again at its first record (a failure is reported as
// "open" and ends the run) and refreshes the record count.
void ReopenDatabase();

// Runs beforeReport (when given), then reports a failed operation; returns
// when code is 0.
void ReportFailure(const std::string& name, const char* operation, int code,
                   const std::function<void()>& beforeReport);

// Creates the file that will become the database, beside it, so that the
// final rename never crosses file systems. A failure is reported under
// createWord with the file's name.
void CreateReplacement(platform::RecordFile& replacement, const std::string& baseName,
                       const char* createWord, const std::function<void()>& beforeReport);

// The replacement holds the complete new database: it is flushed to the disk
// and closed (failures reported under its name with closeWord), the database
// is closed ("close"), the replacement renamed over it in one step ("rename",
// under the replacement's name) and the database opened again ("open").
// Killed at any moment, the database file holds either its old records or
// the new ones. A failure removes the replacement before it is reported;
// beforeReport runs first.
void ReplaceDatabaseWith(platform::RecordFile& replacement, const char* closeWord,
                         const std::function<void()>& beforeReport);

// Closes and removes a replacement that will not be used.
void DiscardReplacement(platform::RecordFile& replacement);

}  // namespace maintenance
