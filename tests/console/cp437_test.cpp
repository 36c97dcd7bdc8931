// The code page 437 glyph table and UTF-8.
#include "console/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace console {
namespace {

TEST(Cp437, GlyphsOfTheGraphicCharacters) {
  struct Case {
    uint8_t byte;
    char32_t glyph;
  };
  // The sample takes in control codes, accented letters, shades, box lines, blocks, Greek letters
  // and signs. Byte 255 is the no-break space, not the ordinary blank.
  const Case cases[] = {
      {0, U' '},     {1, U'☺'},     {2, U'☻'},   {3, U'♥'},   {13, U'♪'},  {16, U'►'},
      {17, U'◄'},    {31, U'▼'},    {65, U'A'},  {127, U'⌂'}, {128, U'Ç'}, {130, U'é'},
      {158, U'₧'},   {176, U'░'},   {177, U'▒'}, {178, U'▓'}, {179, U'│'}, {186, U'║'},
      {191, U'┐'},   {192, U'└'},   {196, U'─'}, {197, U'┼'}, {201, U'╔'}, {205, U'═'},
      {206, U'╬'},   {217, U'┘'},   {218, U'┌'}, {219, U'█'}, {220, U'▄'}, {221, U'▌'},
      {222, U'▐'},   {223, U'▀'},   {224, U'α'}, {225, U'ß'}, {227, U'π'}, {250, U'·'},
      {251, U'√'},   {254, U'■'},   {255, 0xA0},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437ToUnicode(c.byte), c.glyph) << int(c.byte);
}

TEST(Cp437, EveryByteHasItsOwnGlyph) {
  std::set<char32_t> glyphs;
  // The set drops duplicates, so 255 entries from 255 bytes mean that no two share a glyph.
  for (int b = 1; b < 256; ++b) glyphs.insert(Cp437ToUnicode(static_cast<uint8_t>(b)));
  EXPECT_EQ(glyphs.size(), 255u);  // byte 0 draws as a blank, like 32
}

TEST(Cp437, TypedCharactersMapBackExceptControlGlyphs) {
  for (int b = 0; b < 256; ++b) {
    uint8_t back = 0;
    // Sends each byte to its glyph and back. Typing the glyph of byte 13, a note, must fail, since
    // the byte would otherwise act as Enter.
    bool found = UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(b)), &back);
    if (b < 32 || b == 127) {
      // 0 draws as a blank, so a typed blank is 32; the others would be keys
      EXPECT_TRUE(b == 0 ? found && back == 32 : !found) << b;
    } else {
      EXPECT_TRUE(found && back == b) << b;
    }
  }
  uint8_t b = 0;
  // The beta has no byte of its own and shares 225 with the sharp s, so reading that byte back
  // gives the sharp s.
  EXPECT_TRUE(UnicodeToCp437(U'β', &b));
  EXPECT_EQ(b, 225);
  EXPECT_FALSE(UnicodeToCp437(U'€', &b));
  EXPECT_FALSE(UnicodeToCp437(0x10FFFF, &b));
}

TEST(Cp437, Utf8Encoding) {
  std::string out;
  // One character for each length of UTF-8 sequence, from one byte for A to four for 0x1F600.
  for (char32_t cp : {U'A', U'é', U'╔', char32_t(0x1F600)}) AppendUtf8(out, cp);
  EXPECT_EQ(out, "A\xC3\xA9\xE2\x95\x94\xF0\x9F\x98\x80");
  // Byte 0x10 comes out as its arrow glyph and not as a control character.
  EXPECT_EQ(Cp437ToUtf8("\xFE Ok\x10"), "■ Ok►");
}

}  // namespace
}  // namespace console
