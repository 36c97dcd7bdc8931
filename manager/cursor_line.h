// The cursor line of the browser: a white-on-red bar, or the ripple running
// over the text, while the browser waits for a key.
#pragma once

#include <cstdint>

namespace manager {

// The keys that end the ripple: the first byte of an extended key, Enter,
// Escape, the digits 1 to 9 and the command letters (upper case).
bool IsCommandKey(uint8_t key);

// Shows the cursor line, waits for a key and returns it upper-cased. With a
// ripple speed, keys other than the command keys are read and thrown away.
uint8_t ShowCursorLineAndReadKey();

// The cursor line back in cyan.
void RestoreCursorLine();

}  // namespace manager
