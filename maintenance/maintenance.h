// The whole-database operations and the maintenance menu. Each works on the
// open database (database::State()) and leaves it open.
#pragma once

#include <cstdint>
#include <string>

namespace maintenance {

void MaintenanceMenu();

// Sorts through the external sorter. sortFailed is set when the sorter file
// is missing; every other failure is reported and leaves the database as it
// was (or ends the run through the error report).
void SortDatabase(bool& sortFailed);

// Compacts the database, dropping deleted and damaged records.
void PurgeDeleted(bool pauseAtEnd);
// The two count lines of the purge, two rows below its progress bar.
void ShowPurgeCounts(int32_t records, int32_t dropped, int progressRow);

// The key two taglines are compared by: upper-cased, and with fuzzy only the
// characters 65..122 kept.
std::string DuplicateKey(const std::string& text, bool fuzzy);

// Sorts, marks every later record of a run of equal keys deleted, purges.
void RemoveDuplicates(bool pauseAtEnd);

void ImportTextFile();
void ExportTextFile();

}  // namespace maintenance
