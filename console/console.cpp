// The console core: the cell buffer and the text-console primitives over it.
// All positions here are absolute screen coordinates unless a function says
// it works relative to the output window (GotoXY, WhereX, WhereY), as a
// plain text console does.
#include "console/console.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "console/backend.h"
#include "console/console_state.h"
#include "console/keys.h"
#include "platform/clock.h"
#include "platform/exit.h"

namespace console {

namespace {

// The single state behind all functions here. State() lends it to other console code, which keeps
// settings such as the monochrome switch in it.
ConsoleState state;

// A run that keeps asking for keys after the input has ended is ended, so a
// loop that ignores Escape can never hang.
constexpr int kReadsAfterEndLimit = 64;
constexpr int kInputEndedExitCode = 1;
constexpr int64_t kPeriodicFlushMs = 30;
constexpr unsigned kWritesPerClockCheck = 64;
constexpr unsigned kKeyChecksPerClockRead = 16;

// Lends a pointer to the live cell buffer, not a copy, so a frame matches the screen only until
// the next write.
Frame CurrentFrame() {
  return Frame{&state.screen, state.cursorColumn, state.cursorRow, state.cursorVisible,
               state.insertShape, state.linesScrolled};
}

void FlushFor(FlushReason reason) {
  if (!state.active) return;
  switch (state.backend) {
    case BackendKind::Headless:
      break;
    case BackendKind::Terminal:
      terminal::Present(CurrentFrame(), reason);
      break;
    case BackendKind::Plain:
      plain::Present(CurrentFrame(), reason);
      break;
  }
  // Taken after drawing, so the 30 ms until the next periodic draw do not include the time this
  // one took.
  state.lastFlushMs = NowMs();
}

void FlushIfDue() {
  if (state.backend == BackendKind::Headless) return;
  if (NowMs() - state.lastFlushMs >= kPeriodicFlushMs) FlushFor(FlushReason::Periodic);
}

// Without direct video each write call is presented at once. With it, the clock is read on every
// 64th call only and the screen drawn if 30 ms have passed; anything still undrawn waits for a
// later flush, such as the one in Delay or ReadKey.
void AfterWriteCall() {
  if (state.backend == BackendKind::Headless) return;
  if (!state.directVideo) {
    FlushFor(FlushReason::Write);
  } else if (++state.writesSinceClockCheck >= kWritesPerClockCheck) {
    state.writesSinceClockCheck = 0;
    FlushIfDue();
  }
}

void ReadBackendKeys(int timeoutMs) {
  bool ended = false;
  if (state.backend == BackendKind::Terminal) {
    if (terminal::WaitInput(timeoutMs)) terminal::ReadKeys(state.keys, &ended);
  } else {
    if (plain::WaitInput(timeoutMs)) plain::ReadKeys(state.keys, &ended);
  }
  if (ended) state.inputEnded = true;
}

// Collects keys that have arrived; timeoutMs 0 only looks, -1 waits for ever.
void PumpInput(int timeoutMs) {
  // Nothing is fetched while keys are queued, which is why FlushKeys clears the queue before it
  // looks again.
  if (!state.keys.empty() || state.inputEnded) return;
  if (state.backend == BackendKind::Headless) {
    headless::Pump(timeoutMs);
  } else {
    ReadBackendKeys(timeoutMs);
  }
}

void FillCells(int row, int fromColumn, int toColumn, uint8_t attr) {
  for (int column = fromColumn; column <= toColumn; ++column) {
    state.screen.Char(column, row) = ' ';
    state.screen.Attr(column, row) = attr;
  }
}

void CopyRowPart(int fromRow, int toRow) {
  // The window's byte offset within a row. A cell takes two bytes, character and attribute, so a
  // window from column 10 to 20 copies 11 * 2 = 22 bytes per row.
  int offset = ScreenBuffer::Index(state.windowLeft, 1);
  int width = (state.windowRight - state.windowLeft + 1) * 2;
  std::memmove(&state.screen.bytes[ScreenBuffer::Index(1, toRow) + offset],
               &state.screen.bytes[ScreenBuffer::Index(1, fromRow) + offset], width);
}

void ScrollWindowUp(int fromRow) {
  // Goes from the top down, so each row is copied upwards before the next step overwrites it.
  for (int row = fromRow; row < state.windowBottom; ++row) CopyRowPart(row + 1, row);
  FillCells(state.windowBottom, state.windowLeft, state.windowRight, state.attr);
  // Counts only scrolls that push row 1 off across the full width. A narrower window, or DelLine
  // on a lower row, loses text without being counted.
  bool wholeScreen = state.windowLeft == 1 && state.windowRight == kColumns &&
                     state.windowTop == 1 && fromRow == 1;
  if (wholeScreen) ++state.linesScrolled;
}

void LineFeed() {
  if (state.cursorRow >= state.windowBottom) {
    ScrollWindowUp(state.windowTop);
  } else {
    ++state.cursorRow;
  }
}

// Wraps as soon as the last column is filled, so a character in the window's bottom right cell
// scrolls at once. Control characters are stored like any other; a '\n' breaks no line here.
void PutCell(uint8_t c) {
  state.screen.Char(state.cursorColumn, state.cursorRow) = c;
  state.screen.Attr(state.cursorColumn, state.cursorRow) = state.attr;
  if (++state.cursorColumn > state.windowRight) {
    state.cursorColumn = state.windowLeft;
    LineFeed();
  }
}

// Drops queued keys, window, colours and settings of an earlier run. The backend must be set
// before NowMs is called, since it decides which clock is read.
void ResetState(BackendKind kind) {
  state = ConsoleState{};
  state.backend = kind;
  state.active = true;
  for (int row = 1; row <= kRows; ++row) FillCells(row, 1, kColumns, state.attr);
  state.lastFlushMs = NowMs();
}

// A terminal that cannot place the cursor (TERM=dumb) gets the plain text
// of a run without a terminal; the user is told once why.
void SayWhyPlain(const std::string& reason) {
  std::string text = "Lorvane: " + reason + "; the screen comes as plain text.\n";
  ssize_t ignored = write(STDERR_FILENO, text.data(), text.size());
  (void)ignored;
}

}  // namespace

ConsoleState& State() { return state; }

void Init() {
  if (terminal::Open()) {
    ResetState(BackendKind::Terminal);
    return;
  }
  std::string reason = terminal::UnusableReason();
  if (!reason.empty()) SayWhyPlain(reason);
  plain::Open();
  ResetState(BackendKind::Plain);
}

// Falls back to the plain backend like Init, but without telling the user why.
void InitWith(BackendKind kind) {
  if (kind == BackendKind::Terminal && !terminal::Open()) kind = BackendKind::Plain;
  if (kind == BackendKind::Plain) plain::Open();
  ResetState(kind);
}

// A second call does nothing. The final draw comes before the terminal is closed, so the last
// writes are on the screen that stays visible.
void Shutdown() {
  if (!state.active) return;
  if (state.backend == BackendKind::Terminal) {
    terminal::Present(CurrentFrame(), FlushReason::Final);
    terminal::Close();
  } else if (state.backend == BackendKind::Plain) {
    plain::Close(CurrentFrame());
  }
  state.active = false;
}

BackendKind ActiveBackend() { return state.backend; }
bool IsActive() { return state.active; }

// Keeps the background in bits 4 to 6 and replaces the rest, blink bit 7 included: attribute 0x1F
// with colour 4 becomes 0x14.
void TextColor(int colour) {
  state.attr = static_cast<uint8_t>((state.attr & 0x70) | (colour & 0x8F));
}

// Only the low three bits count, so 12 gives the same background as 4; the text colour and the
// blink bit stay.
void TextBackground(int colour) {
  state.attr = static_cast<uint8_t>((state.attr & 0x8F) | ((colour & 0x07) << 4));
}

uint8_t TextAttr() { return state.attr; }
void SetTextAttr(uint8_t attr) { state.attr = attr; }

// A position outside the window is ignored, not clamped, and the cursor stays put. In a window
// whose left edge is 10, column 3 is screen column 12.
void GotoXY(int column, int row) {
  int x = state.windowLeft + column - 1;
  int y = state.windowTop + row - 1;
  if (column < 1 || row < 1 || x > state.windowRight || y > state.windowBottom) return;
  state.cursorColumn = x;
  state.cursorRow = y;
}

int WhereX() { return state.cursorColumn - state.windowLeft + 1; }
int WhereY() { return state.cursorRow - state.windowTop + 1; }

void ClrScr() {
  for (int row = state.windowTop; row <= state.windowBottom; ++row) {
    FillCells(row, state.windowLeft, state.windowRight, state.attr);
  }
  state.cursorColumn = state.windowLeft;
  state.cursorRow = state.windowTop;
  AfterWriteCall();
}

void ClrEol() {
  FillCells(state.cursorRow, state.cursorColumn, state.windowRight, state.attr);
  AfterWriteCall();
}

void DelLine() {
  ScrollWindowUp(state.cursorRow);
  AfterWriteCall();
}

// Invalid bounds leave the old window in force. Valid ones also move the cursor to the new top
// left corner, while the cells stay as they are.
void Window(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kColumns || bottom > kRows || left > right || top > bottom) {
    return;
  }
  state.windowLeft = left;
  state.windowTop = top;
  state.windowRight = right;
  state.windowBottom = bottom;
  state.cursorColumn = left;
  state.cursorRow = top;
}

void Write(std::string_view text) {
  for (char c : text) PutCell(static_cast<uint8_t>(c));
  AfterWriteCall();
}

void Write(char c) {
  PutCell(static_cast<uint8_t>(c));
  AfterWriteCall();
}

void WriteNumber(int64_t n) { Write(std::to_string(n)); }

void WriteLn() {
  state.cursorColumn = state.windowLeft;
  LineFeed();
  AfterWriteCall();
}

// A text that ends exactly in the window's last column has already wrapped, so the line break then
// leaves an empty row.
void WriteLn(std::string_view text) {
  Write(text);
  WriteLn();
}

void Delay(int ms) {
  if (ms <= 0) return;
  FlushFor(FlushReason::Delay);
  // Without a display no real time passes; moving the virtual clock on lets code that measures
  // time still see the wait.
  if (state.backend == BackendKind::Headless) {
    state.virtualNowMs += ms;
  } else {
    platform::SleepMs(ms);
  }
}

bool WaitForKey(int ms) {
  FlushFor(FlushReason::KeyPoll);
  // A fixed deadline, so input that wakes the wait without yielding a key does not prolong it. A
  // negative ms counts as 0.
  int64_t deadline = NowMs() + std::max(ms, 0);
  while (state.keys.empty() && !state.inputEnded) {
    int64_t left = deadline - NowMs();
    if (left <= 0) break;
    PumpInput(static_cast<int>(left));
  }
  return KeyPressed();
}

bool KeyPressed() {
  if (state.backend == BackendKind::Headless) {
    PumpInput(0);
    return !state.keys.empty() || state.inputEnded;
  }
  // Loops over a million records ask once per record. Reading the clock on
  // every 16th call only, and looking at the terminal once a millisecond,
  // keeps a key press noticed at once without a system call per record.
  if (state.keys.empty() && ++state.keyChecksSinceClock >= kKeyChecksPerClockRead) {
    state.keyChecksSinceClock = 0;
    int64_t now = NowMs();
    if (now - state.lastFlushMs >= kPeriodicFlushMs) FlushFor(FlushReason::Periodic);
    if (now != state.lastPollMs) {
      state.lastPollMs = now;
      PumpInput(0);
    }
  }
  // An ended input counts as a key press, so a loop that polls for a key goes on to ReadKey and
  // receives Escape.
  return !state.keys.empty() || state.inputEnded;
}

bool InputEnded() { return state.keys.empty() && state.inputEnded; }

uint8_t ReadKey() {
  FlushFor(FlushReason::KeyWait);
  while (state.keys.empty() && !state.inputEnded) PumpInput(-1);
  if (!state.keys.empty()) {
    uint8_t key = state.keys.front();
    state.keys.pop_front();
    return key;
  }
  // Counted from zero, 64 reads after the end return Escape and the 65th ends the program.
  if (++state.readsAfterEnd > kReadsAfterEndLimit) platform::EndProgram(kInputEndedExitCode);
  return kEscape;
}

void FlushKeys() {
  PumpInput(0);
  while (!state.keys.empty()) {
    state.keys.clear();
    PumpInput(0);
  }
}

void HideCursor() { state.cursorVisible = false; }
void ShowCursor() { state.cursorVisible = true; }
bool CursorVisible() { return state.cursorVisible; }

// Only the state changes here; the new cursor shows with the next frame presented.
void SetCursorShape(int startLine, int endLine) {
  // Bit 5 of the start line switches the cursor off, as on the PC.
  state.cursorVisible = (startLine & 0x20) == 0;
  state.insertShape = (endLine - (startLine & 0x1F)) >= 3;
}

bool IsColourAdapter() {
  return state.backend != BackendKind::Terminal || terminal::HasColours();
}

void SaveScreen(ScreenBuffer& buffer) { buffer = state.screen; }

// Brings back the cells only; cursor, window and current attribute stay as they are.
void RestoreScreen(const ScreenBuffer& buffer) {
  state.screen = buffer;
  AfterWriteCall();
}

void SetDirectVideo(bool direct) { state.directVideo = direct; }
bool DirectVideo() { return state.directVideo; }

void Flush() { FlushFor(FlushReason::Periodic); }

const ScreenBuffer& Screen() { return state.screen; }

int64_t NowMs() {
  if (state.backend == BackendKind::Headless) return state.virtualNowMs;
  return platform::MonotonicMs();
}

}  // namespace console
