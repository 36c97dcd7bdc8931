/*
 * Makes a new string from the work text by a routine picked from a table by key. The screen draws
 * its items from the same table and passes each result back in as the next work text, so
 * transforms build on one another. No state is kept here.
 */
#include "manager/transform_text.h"

#include "console/text.h"
#include "platform/random.h"

namespace manager {

namespace {

// Characters above this code are the box, block and symbol characters.
constexpr unsigned char kHighestKept = 167;

// Only A to Z move, by 32: 65 becomes 97.
char LowerCased(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Draws 1 to 3 for each character; 1 leaves it as it stands.
char RandomCased(char c) {
  switch (platform::RandomBelow(3) + 1) {
    case 2: return console::UpCase(c);
    case 3: return LowerCased(c);
    default: return c;
  }
}

// Without the cast, a signed char above 127 would be negative and never pass the limit. 168
// becomes a blank, 167 stays.
char Stripped(char c) { return static_cast<unsigned char>(c) > kHighestKept ? ' ' : c; }

std::string Mapped(std::string text, char (*map)(char)) {
  for (char& c : text) c = map(c);
  return text;
}

std::string RandomCase(const std::string& work, const std::string&) {
  return Mapped(work, RandomCased);
}
std::string UpperCase(const std::string& work, const std::string&) {
  return Mapped(work, console::UpCase);
}
std::string LowerCase(const std::string& work, const std::string&) {
  return Mapped(work, LowerCased);
}
std::string Backwards(const std::string& work, const std::string&) {
  return std::string(work.rbegin(), work.rend());
}
std::string StripHigh(const std::string& work, const std::string&) {
  return Mapped(work, Stripped);
}

std::string Original(const std::string& work, const std::string& starting) {
  // With a starting text of 10 characters, a work text of 12 gives all 10, one of 6 the first 6.
  if (work.size() > starting.size()) return starting;
  return starting.substr(0, work.size());
}

// One row per transform, in the order of the items.
constexpr TextTransform kTransforms[] = {
    {'R', "aNDom CasE       ", kFirstTransformRow, RandomCase},
    {'U', "UPCASE         ", kFirstTransformRow, UpperCase},
    {'l', "ower case      ", kFirstTransformRow, LowerCase},
    {'B', "sdrawkcaB      ", kFirstTransformRow, Backwards},
    {'S', "trip High Ascii  ", kSecondTransformRow, StripHigh},
    {'O', "riginal State  ", kSecondTransformRow, Original},
};

}  // namespace

std::span<const TextTransform> TextTransforms() { return kTransforms; }

const TextTransform* TransformForKey(char key) {
  for (const TextTransform& transform : kTransforms) {
    // The table holds 'l' in lower case for display, so it is raised to match 'L'.
    if (console::UpCase(transform.hotKey) == key) return &transform;
  }
  return nullptr;
}

}  // namespace manager
