// The answers to --help and --version: plain text on standard output, for
// a user at a shell prompt, without the screen, the configuration or a
// database. The full-screen help of -HELP is help.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace driver {

// The switches in one screen, and where to read more.
std::string UsageText();
// "lorvane 1.00".
std::string VersionLine();

// When a parameter is "--help" or "--version" (the first one decides):
// writes its text to standard output and gives the exit code (1 when the
// text could not be written).
std::optional<int> AnswerInfoSwitch(const std::vector<std::string>& parameters);

}  // namespace driver
