// The file-name prompt of the import and the export.
#pragma once

#include <cstddef>
#include <string>

namespace maintenance {

// Writes the prompt in light green and edits an empty name in light cyan,
// upper-casing as it is typed. False when the edit ended with Esc or the
// name is empty; otherwise name is upper-cased and ends in a dot when it
// had none.
bool AskFileName(const char* prompt, size_t maxLength, std::string& name);

// In light red: a line break, the name followed by problem, a line break.
void ShowNameProblem(const std::string& name, const char* problem);

}  // namespace maintenance
