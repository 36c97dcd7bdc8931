// The run options of one run of the program, filled by the command line.
#pragma once

#include <string>

namespace driver {

struct RunOptions {
  bool NoAsk = false;
  bool PrintRun = false;  // -PRINT: the block to standard output, no screen
  bool Mono = false;
  bool ConfigRun = false;
  bool DupeRun = false;
  bool SortRun = false;
  bool DatabaseGiven = false;
  bool NoSignature = false;
  bool MessageFileGiven = false;
  bool ByteCopy = false;
  bool SuggestSourceGiven = false;
  bool OpeningScreenAllowed = true;
  std::string MessageFileName;
  std::string SuggestSourceName;
};

RunOptions& Options();

}  // namespace driver
