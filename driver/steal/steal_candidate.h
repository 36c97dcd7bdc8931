// Finding the tagline in one line of a file of exported messages. Message
// readers sign their messages in a handful of styles; each style is a rule
// with a test on the start of the line, and the first rule whose test holds
// decides, also when it then finds nothing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace driver {

// Lines are examined in their first 80 characters only.
inline constexpr size_t kStealLineLength = 80;

// The tagline the line carries, trailing blanks removed; empty when the line
// carries none. Quoted lines (a ">" among the first 10 characters) never do.
std::string ExtractCandidate(std::string_view line);

}  // namespace driver
