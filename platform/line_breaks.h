// The characters that break text into lines: the two line ends, and Ctrl-Z,
// which ends the text of a file when it is read. The sorter, a program of
// its own that links nothing of the main program, keeps its own.
#pragma once

namespace platform {

inline constexpr char kCr = 13;
inline constexpr char kLf = 10;
inline constexpr char kCtrlZ = 26;

constexpr bool IsLineBreak(char c) { return c == kCr || c == kLf || c == kCtrlZ; }

}  // namespace platform
