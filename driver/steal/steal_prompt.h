// The question asked about each stolen tagline.
#pragma once

#include <string>

namespace driver {

// Shows the candidate between two dividers and asks Edit/Yes/No/Always
// Yes/Quit (or, after Always Yes, saves it without asking); runs the
// duplicate search and appends what is to be kept.
void SavePrompt(std::string candidate);

}  // namespace driver
