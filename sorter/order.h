// The sorter's order: lines are compared byte by byte as unsigned values
// after folding the letters a-z to A-Z (no other byte is folded); at the first
// difference the smaller byte decides, and a line that is the beginning of
// another comes first. Lines differing only in the case of a-z compare equal.
//
// For speed every line carries a key: its first eight folded bytes, most
// significant first, padded with zero bytes. Keys order lines as their first
// eight bytes do; only lines with equal keys need the rest compared.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace sorter {

inline constexpr unsigned char FoldByte(unsigned char c) {
  return static_cast<unsigned char>(c - ((static_cast<unsigned>(c - 'a') < 26u) << 5));
}

// FoldByte applied to each of the eight bytes of word at once, without
// branches.
inline uint64_t FoldWord(uint64_t word) {
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  uint64_t low7 = word & (kOnes * 0x7F);
  uint64_t atLeastA = low7 + kOnes * (0x80 - 'a');      // high bit: low7 >= 'a'
  uint64_t aboveZ = low7 + kOnes * (0x80 - 'z' - 1);    // high bit: low7 > 'z'
  uint64_t lower = atLeastA & ~aboveZ & ~word & (kOnes * 0x80);
  return word - (lower >> 2);
}

// Eight bytes from text as a number whose most significant byte is text[0].
inline uint64_t LoadBigEndian(const char* text) {
  uint64_t word;
  std::memcpy(&word, text, 8);
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  return word;
}

// The folded bytes from..from+7 of line as a key, zero padded past its end.
inline uint64_t LineKeyAt(std::string_view line, size_t from) {
  if (line.size() >= from + 8) return FoldWord(LoadBigEndian(line.data() + from));
  char padded[8] = {};
  if (line.size() > from) std::memcpy(padded, line.data() + from, line.size() - from);
  return FoldWord(LoadBigEndian(padded));
}

inline uint64_t LineKey(std::string_view line) { return LineKeyAt(line, 0); }

// <0, 0 or >0 as a sorts before, with or after b.
int CompareLines(std::string_view a, std::string_view b);

// CompareLines for two lines whose keys for the first `known` bytes (a
// multiple of eight) are known to be equal.
inline int CompareAfterKeys(std::string_view a, std::string_view b, size_t known) {
  // With one line shorter than that, the longer one continues with zero
  // bytes there, so the shorter is its beginning.
  if (a.size() < known || b.size() < known) return (a.size() > b.size()) - (a.size() < b.size());
  return CompareLines(a.substr(known), b.substr(known));
}

inline int CompareWithEqualKeys(std::string_view a, std::string_view b) {
  return CompareAfterKeys(a, b, 8);
}

}  // namespace sorter
