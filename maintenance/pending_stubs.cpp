// Placeholder entry points while the maintenance operations are being built;
// their own files replace this file (delete it then).
#include "maintenance/maintenance.h"

namespace maintenance {

void MaintenanceMenu() {}
void SortDatabase(bool& sortFailed) { sortFailed = true; }
void PurgeDeleted(bool) {}
std::string DuplicateKey(const std::string& text, bool) { return text; }
void RemoveDuplicates(bool) {}
void ImportTextFile() {}
void ExportTextFile() {}

}  // namespace maintenance
