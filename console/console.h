// The console primitives every screen is written with. They behave as a
// plain text console: current colours, an output window, writes that wrap at
// the window's right edge and scroll at its bottom, line breaks, delete line,
// clear to end of line. Coordinates count from 1.
//
// Nothing here talks to a terminal: the primitives change the cell buffer,
// and the backend draws it before every key wait and delay, and at most about
// every 30 ms while the program works (or after every write call when BIOS
// writes are chosen).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/screen.h"

namespace console {

enum class BackendKind { Headless, Plain, Terminal };

// Starts the console: the terminal when one can be opened, else plain text.
void Init();
void InitWith(BackendKind kind);
// Gives the terminal back; the last screen stays visible.
void Shutdown();
BackendKind ActiveBackend();
bool IsActive();

// Colours: foreground 0-15 (+128 blink), background 0-7.
void TextColor(int colour);
void TextBackground(int colour);
uint8_t TextAttr();
void SetTextAttr(uint8_t attr);

// Cursor position, relative to the output window. Positions outside the
// window are ignored.
void GotoXY(int column, int row);
int WhereX();
int WhereY();

void ClrScr();
void ClrEol();
void DelLine();
// Restricts output to the rectangle; the cursor goes to its top left.
void Window(int left, int top, int right, int bottom);

// Every byte is written as its code page 437 glyph, control characters too.
void Write(std::string_view text);
void Write(char c);
void WriteNumber(int64_t n);
void WriteLn();  // carriage return and line feed
void WriteLn(std::string_view text);

// Waits ms milliseconds.
void Delay(int ms);
// Waits up to ms milliseconds, ending early when a key is waiting. Returns
// KeyPressed().
bool WaitForKey(int ms);
bool KeyPressed();
// True once the keyboard input has ended for good (no terminal and standard
// input at its end). KeyPressed() is true then, so waits end; operations
// that a key aborts check this, so a run from cron is not taken as aborted.
bool InputEnded();
// Waits for a key. An extended key returns 0 first and its scan code on the
// next call. When the keyboard input has ended for good, Escape is returned;
// a run that keeps asking after that is ended.
uint8_t ReadKey();
// Discards every waiting key.
void FlushKeys();

// Cursor control and the screen copy (see the implementation for how they map
// onto the terminal).
void HideCursor();
void ShowCursor();
void SetCursorShape(int startLine, int endLine);
bool CursorVisible();
bool IsColourAdapter();
void SaveScreen(ScreenBuffer& buffer);
void RestoreScreen(const ScreenBuffer& buffer);

// Video settings (ApplyVideoSettings): direct writes draw at the flush
// points only, BIOS writes after every write call. A terminal has no snow
// to check for, so there is no such setting here.
void SetDirectVideo(bool direct);
bool DirectVideo();

// Brings the terminal up to date now.
void Flush();

// Direct access to the cell buffer, for the screen copy and for tests.
const ScreenBuffer& Screen();

// Milliseconds on the console's clock (virtual in the headless backend).
int64_t NowMs();

}  // namespace console
