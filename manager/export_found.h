// X: the taglines holding a keyword, copied or moved into another database.
#pragma once

#include <string>

namespace manager {

void ExportFoundTaglines();
// The export file name proposed for a keyword: its first 8 characters and
// ".TLN", blanks as "_".
std::string ProposedExportName(const std::string& keyword);

}  // namespace manager
