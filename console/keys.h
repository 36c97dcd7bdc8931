// The key codes ReadKey returns, as a PC keyboard gives them: a plain key is
// its code page 437 character (Enter 13, Escape 27, Backspace 8); an extended
// key is kExtendedKey followed by its scan code on the next read. All codes
// are below 128, so they compare alike as char and as uint8_t, and a key
// script is a string of them.
#pragma once

namespace console {

inline constexpr char kExtendedKey = 0;
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;
inline constexpr char kEnter = 13;
inline constexpr char kEscape = 27;

// Scan codes of the extended keys.
inline constexpr char kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65,
                      kF8 = 66, kF9 = 67, kF10 = 68;
inline constexpr char kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                      kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;

}  // namespace console
