// Code page 437: the glyph of every byte as Unicode, and back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace console {

// The Unicode code point of the glyph of byte b (0-31 and 127 are the PC's
// graphic characters, not control codes).
char32_t Cp437ToUnicode(uint8_t b);
// The code page 437 byte for a code point; false when it has none.
bool UnicodeToCp437(char32_t codePoint, uint8_t* b);
// Whole strings: code page 437 bytes to UTF-8.
std::string Cp437ToUtf8(std::string_view text);
// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace console
