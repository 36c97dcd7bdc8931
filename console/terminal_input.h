// Reading keys from a file descriptor through the key decoder, for the
// terminal (/dev/tty) and the plain backend (standard input) alike.
#pragma once

#include <cstdint>
#include <deque>

#include "console/terminal_keys.h"

namespace console::terminal {

// Waits until fd has input, has hung up or wakeFd (-1: none) is readable.
// timeoutMs -1 waits for ever. Returns the poll result for fd: true when
// it is ready; *woken tells whether wakeFd fired.
bool WaitReadable(int fd, int wakeFd, int timeoutMs, bool* woken);

// Reads what fd has ready and decodes it. When a sequence is left open,
// waits up to kEscapeDelayMs for its rest before deciding. Sets *ended at
// end of input (read returned 0 or failed). Never blocks for longer.
void ReadAndDecode(int fd, KeyDecoder& decoder, std::deque<uint8_t>& keys, bool* ended);

}  // namespace console::terminal
