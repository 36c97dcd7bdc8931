// The screens behind the configuration menu's fifteen items. Each starts at
// the cursor (the top left of the former menu area), changes Config() in
// place and returns to the menu.
#pragma once

#include <initializer_list>
#include <string>

namespace config {

inline constexpr int kMenuItems = 15;

// The values column of the menu, rows y0 to y0 + 14.
void ShowMenuValues(int y0);
// Runs the screen of menu position 0 to 14.
void RunMenuItem(int position);

// Positions 0 and 1: the slots 1-13 and 14-25.
void EditTaglineFileList(int list);
// The names of a list's slots at column 19, rows y0 on.
void ShowSlotNames(int list, int y0);
// One slot (0 to 24) until its entry is accepted. slot1Copy is put back when
// slot 1 is emptied.
void EditTaglineSlot(int slot, const std::string& slot1Copy);

void EditImportFileName();
void EditExportFileName();
void EditSpotlightSpeed();
void EditRippleSpeed();

void EditVideoWrites();
void EditCheckSnow();
void EditAdvertisement();
void EditTaglineCount();
void EditDuplicateDetection();
void EditMonochrome();
void EditSelectionDefault();
void EditFuzzyDuplicates();
void EditOpeningScreen();

// Help texts: each line followed by a line break; a paragraph adds an empty
// line after its last line.
void WriteLines(std::initializer_list<const char*> lines);
void WriteParagraph(std::initializer_list<const char*> lines);

// The name rules shared by the file-name screens: upper-cased in place;
// refuses blanks, device names and wildcards.
bool IsAcceptableFileName(std::string& name);
// "<name> is an invalid file name!" in light red on a line of its own.
void WriteInvalidFileName(const std::string& name);
// Edits name at the cursor in light cyan, upper-cased as typed. Esc keeps
// the name exactly as it was, also when it is longer than maxLength.
void EditFileName(std::string& name, size_t maxLength);

}  // namespace config
