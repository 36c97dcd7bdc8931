// The opening screen and the title banner.
#pragma once

#include <string>

namespace console {

// The animated opening screen (about 6.2 s); reads no keys.
void ShowOpeningScreen(const std::string& versionText);
// The complete logo at column 14, rows 8 to 12, in the five row colours, then
// 75 ms.
void DrawLogoFrame(const int rowColours[5]);
// The banner at the cursor: emblem and product line.
// In monochrome (console/colours.h) the emblem is grey and white and the
// squares keep the colour in force.
void ShowTitleBanner(const std::string& name, const std::string& versionText);

}  // namespace console
