// The tagline-file slot bar on the main frame's bottom border.
#pragma once

namespace manager {

// The numbers 1 to 25, slot (0..24) highlighted; 25 and above: none.
void ShowSlotBar(int slot);

}  // namespace manager
