// The manager's static screen: title row, main frame, command menu.
#pragma once

#include <string>

namespace manager {

void DrawManagerScreen();
// One item of a menu: the hot key in brackets, then the caption, each in its
// colour; every item starts where the one before ended.
void WriteMenuItem(char hotKey, int bracketColour, int hotKeyColour, int captionColour,
                   const std::string& caption, bool lineBreak);
// The database's host path on the main frame's top border.
void ShowDatabaseName();

}  // namespace manager
