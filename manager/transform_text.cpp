#include "manager/transform_text.h"

#include "console/text.h"
#include "platform/random.h"

namespace manager {

namespace {

// Characters above this code are the box, block and symbol characters.
constexpr unsigned char kHighestKept = 167;

char LowerCased(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

char RandomCased(char c) {
  switch (platform::RandomBelow(3) + 1) {
    case 2: return console::UpCase(c);
    case 3: return LowerCased(c);
    default: return c;
  }
}

char Stripped(char c) { return static_cast<unsigned char>(c) > kHighestKept ? ' ' : c; }

std::string Mapped(std::string text, char (*map)(char)) {
  for (char& c : text) c = map(c);
  return text;
}

std::string Original(const std::string& work, const std::string& starting) {
  if (work.size() > starting.size()) return starting;
  return starting.substr(0, work.size());
}

}  // namespace

std::string TransformText(TextTransform transform, const std::string& work,
                          const std::string& starting) {
  switch (transform) {
    case TextTransform::RandomCase: return Mapped(work, RandomCased);
    case TextTransform::UpperCase: return Mapped(work, console::UpCase);
    case TextTransform::LowerCase: return Mapped(work, LowerCased);
    case TextTransform::Backwards: return std::string(work.rbegin(), work.rend());
    case TextTransform::StripHigh: return Mapped(work, Stripped);
    case TextTransform::Original: return Original(work, starting);
  }
  return work;
}

bool TransformForKey(char key, TextTransform& transform) {
  switch (key) {
    case 'R': transform = TextTransform::RandomCase; return true;
    case 'U': transform = TextTransform::UpperCase; return true;
    case 'L': transform = TextTransform::LowerCase; return true;
    case 'B': transform = TextTransform::Backwards; return true;
    case 'S': transform = TextTransform::StripHigh; return true;
    case 'O': transform = TextTransform::Original; return true;
    default: return false;
  }
}

}  // namespace manager
