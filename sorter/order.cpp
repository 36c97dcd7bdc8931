/*
 * Compares two lines eight folded bytes at a time, then singly, then by length.
 */
#include "sorter/order.h"

#include <algorithm>

namespace sorter {

int CompareLines(std::string_view a, std::string_view b) {
  size_t common = std::min(a.size(), b.size());
  size_t i = 0;
  for (; i + 8 <= common; i += 8) {
    uint64_t wordA = FoldWord(LoadBigEndian(a.data() + i));
    uint64_t wordB = FoldWord(LoadBigEndian(b.data() + i));
    // Big-endian loading puts the earliest byte highest, so the first differing byte decides this
    // integer comparison.
    if (wordA != wordB) return wordA < wordB ? -1 : 1;
  }
  for (; i < common; ++i) {
    int byteA = FoldByte(static_cast<unsigned char>(a[i]));
    int byteB = FoldByte(static_cast<unsigned char>(b[i]));
    if (byteA != byteB) return byteA - byteB;
  }
  return (a.size() > b.size()) - (a.size() < b.size());
}

}  // namespace sorter
