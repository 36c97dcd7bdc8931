// The product's texts are stored XORed with their positions so that they do
// not stand in the program as plain text; they are unscrambled at every use.
#include "config/product.h"

#include <array>
#include <cstdint>

namespace config {

namespace {

constexpr std::array<uint8_t, 12> kScrambledTitle = {0x55, 0x6A, 0x66, 0x24, 0x49, 0x69,
                                                     0x75, 0x7E, 0x68, 0x64, 0x6E, 0x2C};
constexpr std::array<uint8_t, 5> kScrambledVersion = {0x77, 0x33, 0x2D, 0x34, 0x35};

template <size_t N>
std::string Unscramble(const std::array<uint8_t, N>& scrambled) {
  std::string text(N, '\0');
  for (size_t i = 0; i < N; ++i) text[i] = static_cast<char>(scrambled[i] ^ (i + 1));
  return text;
}

}  // namespace

std::string ProductTitleText() { return Unscramble(kScrambledTitle); }

std::string VersionText() { return Unscramble(kScrambledVersion); }

std::string ProductName() { return ProductTitleText().substr(4, 7); }

}  // namespace config
