// The screen model: 80 x 25 cells of a code page 437 character byte and an
// attribute byte, laid out exactly as the 4000 bytes of text-mode video
// memory (row by row, character then attribute). This buffer is the one
// truth; the backends only draw it.
#pragma once

#include <array>
#include <cstdint>

namespace console {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;
inline constexpr int kScreenBytes = kColumns * kRows * 2;

// Attribute byte: bits 0-3 foreground, bits 4-6 background, bit 7 blink.
inline constexpr uint8_t MakeAttr(int foreground, int background) {
  return static_cast<uint8_t>((foreground & 0x8F) | ((background & 0x07) << 4));
}
inline constexpr int Foreground(uint8_t attr) { return attr & 0x0F; }
inline constexpr int Background(uint8_t attr) { return (attr >> 4) & 0x07; }
inline constexpr bool Blinks(uint8_t attr) { return (attr & 0x80) != 0; }

struct ScreenBuffer {
  std::array<uint8_t, kScreenBytes> bytes{};

  // column and row count from 1
  uint8_t& Char(int column, int row) { return bytes[Index(column, row)]; }
  uint8_t& Attr(int column, int row) { return bytes[Index(column, row) + 1]; }
  uint8_t Char(int column, int row) const { return bytes[Index(column, row)]; }
  uint8_t Attr(int column, int row) const { return bytes[Index(column, row) + 1]; }

  static constexpr int Index(int column, int row) { return ((row - 1) * kColumns + (column - 1)) * 2; }
};

// Colour names of the PC text mode.
enum Colour : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
  kBlink = 128,
};

}  // namespace console
