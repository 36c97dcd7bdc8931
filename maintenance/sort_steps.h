// The steps of the sort through the external sorter (sort_database.cpp runs
// them in order).
#pragma once

#include <cstdint>
#include <string>

namespace maintenance {

inline constexpr const char* kShippedSorterName = "LORVANE.OVR";
inline constexpr const char* kSorterProgramName = "ORDANEX.EXE";
inline constexpr const char* kSorterInputName = "LORVTMP.1";
inline constexpr const char* kSorterOutputName = "LORVTMP.2";
inline constexpr const char* kSortReplacementName = "$$SORT$$.TLN";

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
