// Putting the tagline block into the message file, in front of its tearline
// and origin lines.
#pragma once

#include <string>

namespace driver {

inline constexpr const char* kBodyFileName = "$$TAG1$$.TMP";
inline constexpr const char* kTailFileName = "$$TAG2$$.TMP";

// Splits the message opened by the add switch into body and tail, writes the
// new message beside it (body, signature, empty line, the padded "... "
// line, advertisement, tail) and puts it in the old one's place in one step:
// at any moment the message is either the old or the new one. Ends the run;
// a message that already holds a tagline stays as it was.
[[noreturn]] void RewriteMessage(const std::string& tagline);

}  // namespace driver
