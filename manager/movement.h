// The browser's movement keys: Home, End, Up, PgUp and PgDn (Down is the
// cursor step of the window).
#pragma once

namespace manager {

void MoveHome();
void MoveEnd();
void MoveUp();
void PageUp();
void PageDown();

}  // namespace manager
