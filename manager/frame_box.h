// The frame box of the manager's screens and dialogs.
#pragma once

namespace manager {

// At the cursor row, from column 1.
void DrawFrameBox(int width, int height);

}  // namespace manager
