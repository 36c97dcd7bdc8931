// The text transforms of the transform screen, apart from their animation,
// as one table: a new transform is one row of it (transform_text.cpp), and
// the screen shows its item and runs it by its key.
#pragma once

#include <span>
#include <string>

namespace manager {

// The transform of work. Each keeps the length of work, but the one that
// goes back to the starting text: the starting text's characters over the
// work text's length, and the starting text whole when an edit made the
// work text longer.
using TransformRoutine = std::string (*)(const std::string& work, const std::string& starting);

// The screen rows of the items: the transforms fill the first and begin the
// second, where the editor's item follows them.
inline constexpr int kFirstTransformRow = 10;
inline constexpr int kSecondTransformRow = 11;

struct TextTransform {
  char hotKey;          // as its item shows it; upper-cased, the key that runs it
  const char* caption;  // as stored, the blanks after it included
  int row;              // the screen row of its item
  TransformRoutine apply;
};

// The transforms in the order of their items on the screen.
std::span<const TextTransform> TextTransforms();

// The transform a key of the screen runs (upper-cased), or nullptr.
const TextTransform* TransformForKey(char key);

}  // namespace manager
