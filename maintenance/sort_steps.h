// The steps of the sort through the external sorter (sort_database.cpp runs
// them in order).
#pragma once

#include <cstdint>
#include <string>

#include "platform/file_lock.h"

namespace maintenance {

inline constexpr const char* kShippedSorterName = "LORVANE.OVR";
inline constexpr const char* kSorterProgramName = "ORDANEX.EXE";
inline constexpr const char* kSorterInputName = "LORVTMP.1";
inline constexpr const char* kSorterOutputName = "LORVTMP.2";
inline constexpr const char* kSortReplacementName = "$$SORT$$.TLN";
// The sorter reads only this many characters of an input name.
inline constexpr size_t kSorterFileNameLength = 12;

// The sorter's two files for one sort: the fixed names with a tag of the
// run's own ("LORVTMP.1K7Q"), short enough for the sorter, which reads only
// the first 12 characters of an input name. Reports name the fixed names.
struct SorterFiles {
  std::string input;
  std::string output;
};
SorterFiles& CurrentSorterFiles();

// Locks the sorter and gives it the name it runs by (a sorter left under
// that name by a killed run is taken as it stands). False when there is no
// sorter; ends the run when the wait for another run's sort gives up.
bool TakeSorter(platform::FileLock& lock);

// The sorter back under its shipped name and both of its files gone; run
// after every sort, finished or not, and before a failure is reported.
void PutSorterAway();

// Reports a failed step of the sort (nothing when code is 0) after putting
// the sorter away.
void FailSortStep(const std::string& name, const char* operation, int code);

// Writes the live records' texts to the sorter's input, one per line.
void WriteSorterInput();

// Rebuilds the database from the sorter's output and puts it in the old
// one's place.
void RebuildFromSorterOutput();

}  // namespace maintenance
