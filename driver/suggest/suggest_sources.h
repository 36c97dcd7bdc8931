// The files the suggestion reads and grows: the exclude-word file and the
// message text the words are counted in.
#pragma once

#include <string>

#include "driver/suggest/suggest_words.h"

namespace driver {

inline constexpr const char* kExcludeFileName = "LORVANE.WRD";

// Discards waiting keys, clears the screen and reads LORVANE.WRD. A missing
// file is announced and gives an empty list; other open errors are reported
// and end the run.
ExcludeList LoadExcludeList();

// Counts the words of the message text in name. A file that cannot be read
// is announced in one line and gives an empty table.
WordTable ReadMessageWords(const std::string& name, const ExcludeList& exclude);

// Appends word as a line of LORVANE.WRD, which must exist (otherwise the
// error report ends the run). A last line without its line end is ended
// first, so the new word never joins it.
void AppendExcludeWord(const std::string& word);

}  // namespace driver
