// The driver's own notices that end a run or stand alone on the screen.
#pragma once

#include <string>

namespace driver {

inline constexpr const char* kInvalidFileName = " is an invalid filename!";
inline constexpr const char* kInvalidSuggestName =
    " is an invalid filename for suggesting taglines!";

// The value in light cyan, then text; waits for a key and ends the run.
[[noreturn]] void ShowInvalidName(const std::string& value, const std::string& text);

// The notice for the -ADD switch that was replaced; ends the run.
[[noreturn]] void ShowObsoleteAddNotice();

// The alpha or beta warning, read from the build flags in the version text.
void WriteBuildNotices(const std::string& versionText);

// Waits for a key with the spinner, in the run's colours.
void PressAKey();

}  // namespace driver
