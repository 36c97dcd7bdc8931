#include "sorter/order.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace sorter {
namespace {

// The order written out the slow way, as the reference.
int ReferenceCompare(const std::string& a, const std::string& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    int x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x -= 32;
    if (y >= 'a' && y <= 'z') y -= 32;
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int Sign(int value) { return (value > 0) - (value < 0); }

// The comparison the chunk sort and the merge make: keys first, the rest of
// the lines only when the keys are equal.
int CompareKeyed(const std::string& a, const std::string& b) {
  uint64_t keyA = LineKey(a), keyB = LineKey(b);
  if (keyA != keyB) return keyA < keyB ? -1 : 1;
  return CompareWithEqualKeys(a, b);
}

TEST(SorterOrder, FoldWordFoldsEveryByteValueInEveryPosition) {
  for (int position = 0; position < 8; ++position) {
    for (int value = 0; value < 256; ++value) {
      // Neighbours that are letters and non-letters, to catch carries
      // between bytes.
      uint64_t word = 0x7A617B405A60417FULL;
      word = (word & ~(0xFFULL << (8 * position))) | (uint64_t(value) << (8 * position));
      uint64_t expected = 0;
      for (int byte = 0; byte < 8; ++byte) {
        uint64_t folded = FoldByte(static_cast<unsigned char>(word >> (8 * byte)));
        expected |= folded << (8 * byte);
      }
      ASSERT_EQ(FoldWord(word), expected) << "value " << value << " at " << position;
    }
  }
}

TEST(SorterOrder, OrdersLinesAsTheSorterMust) {
  struct Case {
    std::string a, b;
    int expected;
  } cases[] = {
      {"9 lives", "a cat", -1},             // digits before letters
      {"Zebra", "[bracket", -1},            // letters before 91..96
      {"zebra", "`backtick", -1},
      {"_under", "{brace", -1},             // 91..96 before codes above 122
      {"~tilde", "\x80high", -1},           // bytes compare unsigned
      {"Hello World", "hELLO wORLD", 0},    // only the case of a-z differs
      {"apple", "APPLE PIE", -1},           // a beginning sorts first
      {"APPLE", "apple pie", -1},
      {"", "a", -1},
      {"a\xe4", "A\xc4", 1},                // no folding beyond a-z
      {"same", "same", 0},
      {std::string("A\0", 2), "A", 1},      // a NUL still makes a longer line
      {"The quick brown fox", "THE QUICK BROWN FOX!", -1},
      {"The quick brown foy", "THE QUICK BROWN FOX!", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sign(CompareLines(c.a, c.b)), c.expected) << c.a << " / " << c.b;
    EXPECT_EQ(Sign(CompareLines(c.b, c.a)), -c.expected) << c.b << " / " << c.a;
    int keyed = CompareKeyed(c.a, c.b);
    EXPECT_EQ(Sign(keyed), c.expected) << "keyed " << c.a << " / " << c.b;
  }
}

// Lines drawn from few characters share long beginnings, so the key paths
// and the comparison after the keys are all exercised; NULs test the zero
// padding of keys.
TEST(SorterOrder, KeyedComparisonsAgreeWithTheReference) {
  std::mt19937 random(8);
  const std::string alphabet("aAbB\0 z", 7);
  auto draw = [&] {
    std::string line(random() % 24, ' ');
    for (char& c : line) c = alphabet[random() % alphabet.size()];
    return line;
  };
  for (int i = 0; i < 200000; ++i) {
    std::string a = draw(), b = draw();
    int expected = ReferenceCompare(a, b);
    ASSERT_EQ(Sign(CompareLines(a, b)), expected) << i;
    ASSERT_EQ(Sign(CompareKeyed(a, b)), expected) << i;
    if (LineKey(a) == LineKey(b) && LineKeyAt(a, 8) == LineKeyAt(b, 8)) {
      ASSERT_EQ(Sign(CompareAfterKeys(a, b, 16)), expected) << i;
    }
  }
}

}  // namespace
}  // namespace sorter
