// The browser's commands, one per key of its dispatch. Each works on the
// browser state and the open database and leaves the window consistent.
#pragma once

#include <optional>
#include <string>

namespace manager {

// Movement.
void MoveHome();
void MoveEnd();
void MoveUp();
void PageUp();
void PageDown();
// The previous (-1) or next (+1) configured tagline file that opens.
void SwitchSlot(int direction);

// Enter: the text of the record under the cursor when it can be chosen;
// otherwise nothing, and the deleted-or-corrupted notice was shown.
std::optional<std::string> ChooseCurrentTagline();
// Escape: the abort bullet at row 25.
void WriteAbortBullet();

void DeleteCurrentTagline();
void UndeleteCurrentTagline();
void AddTagline();
void RandomTagline();
void RunConfigurationMenu();
void RunMaintenanceMenu();

void EditTagline();
void TransformTagline();

// key: 'G' or the digit that started the command.
void GoToTagline(char key);
void SearchDatabase();
void ExportFoundTaglines();
void ChooseTaglineFile();
// The name chosen from the files matching fileSpec, or empty (nothing matched,
// or Escape).
std::string PickFile(const std::string& fileSpec, int attrMask);

// The export file name proposed for a keyword: its first 8 characters and
// ".TLN", blanks as "_".
std::string ProposedExportName(const std::string& keyword);

}  // namespace manager
