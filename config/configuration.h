// The configuration in use for the run, its file, and loading it.
#pragma once

#include <string>

#include "config/config_record.h"

namespace config {

struct ConfigState {
  ConfigRecord Record;
  std::string ConfigFileName = "LORVANE.CFG";
};

ConfigState& State();
inline ConfigRecord& Config() { return State().Record; }

// The start-up load: version and size checks with their notices (which end
// the run with exit code 0), then ReadConfigRecord.
void LoadConfiguration();
// Reads the record from ConfigFileName; a file that cannot be opened starts
// the first-run configuration menu.
void ReadConfigRecord();
// The version text stored in the file, for the incompatible-file notice.
std::string ReadStoredVersionText();
// Direct writes unless a multitasker was detected; the monochrome switch as
// the record says.
void ApplyVideoSettings();
// The console's monochrome switch follows ConfigRecord.Monochrome: called
// wherever the record is read or its monochrome setting changes.
void ApplyMonochromeSetting();

}  // namespace config
