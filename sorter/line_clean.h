// Cleaning of the lines read from an input file, before they are sorted:
// every NUL, tab and character 255 becomes a blank, trailing blanks go, and
// a line with no character above a blank is dropped. Leading blanks and
// other control characters stay.
#pragma once

#include <cstddef>
#include <string_view>

namespace sorter {

// Writes the cleaned line to out and returns its length; 0 means the line is
// dropped. REQUIRES: out has room for raw.size() characters.
size_t CleanLine(std::string_view raw, char* out);

}  // namespace sorter
