// The tagline database that export appends found taglines to.
#pragma once

#include <string>

#include "console/screen.h"
#include "platform/record_file.h"

namespace manager {

struct ExportFile {
  std::string name;
  platform::RecordFile file;
};

// Opens name positioned after its last record, or creates it; open and
// create failures are reported and end the run. False, with nothing written
// and the file closed, when name exists but is not a tagline database: its
// size is no multiple of 77 or its first record has an unknown format byte.
bool OpenExportFile(const std::string& name, ExportFile& out);

// The notice for an export file that was refused, over screen; waits for a key.
void ShowNotATaglineFile(const ExportFile& out, const console::ScreenBuffer& screen);

}  // namespace manager
