// What the console core hands a drawing backend. Only console.cpp calls these.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "console/screen.h"

namespace console {

// Why the screen is being drawn; the plain backend prints before a blocking
// key read, at the end, and now and then while a prompt animates waiting for
// a key (KeyPoll).
enum class FlushReason { Periodic, Write, Delay, KeyPoll, KeyWait, Final };

struct Frame {
  const ScreenBuffer* screen;
  int cursorColumn;
  int cursorRow;
  bool cursorVisible;
  bool insertShape;        // block cursor (insert mode of the line editor)
  uint64_t linesScrolled;  // lines scrolled off the top since the start
};

namespace terminal {
// Opens /dev/tty, sets raw mode and reads the terminfo entry. False when no
// terminal can be opened; nothing is changed then.
bool Open();
// Why the last Open refused a terminal it found (TERM=dumb, no terminfo
// entry); empty when it opened one or there was none.
std::string UnusableReason();
// Restores the terminal: cursor shown, colours reset, cursor on the line
// below the last screen, which stays visible.
void Close();
void Present(const Frame& frame, FlushReason reason);
// Waits until input is ready: -1 waits for ever. True when bytes are ready.
bool WaitInput(int timeoutMs);
// Decodes the bytes that are ready into DOS key codes. Sets *ended when the
// terminal is gone.
void ReadKeys(std::deque<uint8_t>& keys, bool* ended);
bool HasColours();
// Async-signal-safe restore for the fault and signal handlers.
void EmergencyRestore();
// Forgets what the terminal shows (something else wrote to it, such as a
// child program): the next Present redraws everything.
void Invalidate();
}  // namespace terminal

namespace plain {
void Open();
void Close(const Frame& frame);
void Present(const Frame& frame, FlushReason reason);
bool WaitInput(int timeoutMs);
void ReadKeys(std::deque<uint8_t>& keys, bool* ended);
// Where the next Open takes its text output and keys from: standard output
// and standard input unless a test says otherwise.
void UseFiles(int outputFd, int inputFd);
// Async-signal-safe: gives a terminal on standard input its mode back.
void EmergencyRestore();
}  // namespace plain

}  // namespace console
