#include "sorter/line_clean.h"

#include <cstdint>
#include <cstring>

namespace sorter {

namespace {

constexpr uint64_t kOnes = 0x0101010101010101ULL;
constexpr uint64_t kHighBits = 0x8080808080808080ULL;

uint64_t ZeroBytes(uint64_t v) { return (v - kOnes) & ~v & kHighBits; }

bool IsBlanked(unsigned char c) { return c == 0 || c == '\t' || c == 255; }

// Whether any of the first `length` bytes is a NUL, a tab or a 255, eight
// bytes at a time; most lines have none and are taken as they are.
bool HasBlankedBytes(const char* text, size_t length) {
  size_t i = 0;
  for (; i + 8 <= length; i += 8) {
    uint64_t word;
    std::memcpy(&word, text + i, 8);
    if ((ZeroBytes(word) | ZeroBytes(word ^ (kOnes * '\t')) | ZeroBytes(~word)) != 0) return true;
  }
  for (; i < length; ++i) {
    if (IsBlanked(static_cast<unsigned char>(text[i]))) return true;
  }
  return false;
}

}  // namespace

size_t CleanLine(std::string_view raw, char* out) {
  size_t length = raw.size();
  if (length == 0) return 0;
  std::memcpy(out, raw.data(), length);
  if (HasBlankedBytes(out, length)) {
    for (size_t i = 0; i < length; ++i) {
      if (IsBlanked(static_cast<unsigned char>(out[i]))) out[i] = ' ';
    }
  }
  while (length > 0 && out[length - 1] == ' ') --length;
  for (size_t i = 0; i < length; ++i) {
    if (static_cast<unsigned char>(out[i]) > ' ') return length;
  }
  return 0;
}

}  // namespace sorter
