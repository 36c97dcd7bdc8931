// Text and file-name routines shared by the screens and the file prompts.
// Strings are code page 437 bytes; case changes touch only a-z and A-Z.
#pragma once

#include <cstdint>
#include <string>

namespace console {

// One character or key upper-cased; everything but a-z stays as it is.
inline constexpr char UpCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
inline constexpr uint8_t UpCase(uint8_t c) {
  return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 32) : c;
}
std::string UpCaseText(std::string text);
std::string LowCaseText(std::string text);
// Removes blanks (32) from the end, in place, and returns the result.
std::string& RightTrim(std::string& text);
// 1-based position of the first occurrence of part in text; 0 when either is
// empty, part is longer, or it does not occur. Case-sensitive.
int TextPos(const std::string& part, const std::string& text);
// Appends "." when the name holds none, cut to maxLength.
void EnsureDot(std::string& name, size_t maxLength = 255);
// Upper-cases the name in place (cut to maxLength); refuses blanks, "<", ">",
// "|", and a DOS device name as the whole name of any part of the path
// ("CON", "C:\\LPT1.TLN"), with or without an extension.
bool IsValidFileName(std::string& name, size_t maxLength = 255);
// True when the file opens for reading as a text file.
bool FileExists(const std::string& name);
// Decimal with a comma between groups of three digits: 1,234,567.
std::string WithCommas(int64_t n);

}  // namespace console
