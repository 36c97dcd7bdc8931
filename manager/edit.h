// E: the line editor on the tagline under the cursor.
#pragma once

namespace manager {

void EditTagline();

}  // namespace manager
