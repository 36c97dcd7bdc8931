// Left and Right: the previous or next configured tagline file.
#pragma once

namespace manager {

// The previous (-1) or next (+1) configured tagline file that opens.
void SwitchSlot(int direction);

}  // namespace manager
