// Enter and Escape, the two ways out of the browser.
#pragma once

#include <optional>
#include <string>

namespace manager {

// Enter: the text of the record under the cursor when it can be chosen;
// otherwise nothing, and the deleted-or-corrupted notice was shown.
std::optional<std::string> ChooseCurrentTagline();
// Escape: the abort bullet at row 25.
void WriteAbortBullet();

}  // namespace manager
