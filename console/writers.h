// The small coloured writers that give the program its look.
#pragma once

#include <string>

#include "console/colours.h"

namespace console {

// Character 254 and a blank in bulletColour, then the texts in textColour.
void WriteBullet(const std::string& text, int bulletColour, int textColour);
void WriteBullet(const std::string& text1, const std::string& text2, int bulletColour,
                 int textColour);
void WriteBullet(const std::string& text1, const std::string& text2, const std::string& text3,
                 int bulletColour, int textColour);
// The same in the colours of two roles.
void WriteBullet(const std::string& text, Role bullet, Role textRole);
void WriteBullet(const std::string& text1, const std::string& text2, Role bullet, Role textRole);
void WriteBullet(const std::string& text1, const std::string& text2, const std::string& text3,
                 Role bullet, Role textRole);

// Shows text in a field of width - 1 columns: whole when shorter than width,
// otherwise characters 1 to width - 2 and character 16 in markerColour.
void WriteClipped(const std::string& text, int width, int colour, int markerColour,
                  bool newLine);

// A rule of character 196, width cells, red to white and back. Nothing for
// width 6 or less. Leaves the colour red.
void DrawGradientRule(int column, int row, int width);

// Clears the rows row + 1 to 25.
void ClearBelow(int row);

}  // namespace console
