// The text transforms of the transform screen, apart from their animation.
#pragma once

#include <string>

namespace manager {

enum class TextTransform { RandomCase, UpperCase, LowerCase, Backwards, StripHigh, Original };

// The transform of work. Each keeps the length of work, but Original: the
// starting text's characters over the work text's length, and the starting
// text whole when an edit made the work text longer. RandomCase draws from
// the program's generator once per character.
std::string TransformText(TextTransform transform, const std::string& work,
                          const std::string& starting);

// The transform a key of the screen names (R U L B S O, upper-cased).
bool TransformForKey(char key, TextTransform& transform);

}  // namespace manager
