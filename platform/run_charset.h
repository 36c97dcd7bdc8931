// The run's text charset: what the files Lorvane writes for other programs
// are written in when nothing else decides (the export file, "Export to
// text file", a message or word file of plain ASCII). A switch sets it for
// one run, LORVANE_CHARSET for every run, otherwise the locale decides:
// UTF-8 when its codeset is UTF-8, code page 437 otherwise.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/charset.h"

namespace platform {

inline constexpr const char* kCharsetVariable = "LORVANE_CHARSET";

// "UTF8", "UTF-8", "CP437" or "437" in any letter case; nothing else.
std::optional<TextCharset> CharsetNamed(std::string_view name);
// UTF-8 for a codeset such as "UTF-8" or "utf8", code page 437 otherwise.
TextCharset CharsetOfCodeset(std::string_view codeset);
// The variable's charset when it names one, else the locale's. A value that
// names no charset is passed over.
TextCharset ChooseRunCharset(const char* variable, TextCharset localeCharset);

// The charset of the locale the run was started in (LC_ALL, LC_CTYPE, LANG).
// The program's own locale stays "C".
TextCharset LocaleCharset();

TextCharset RunTextCharset();
// The switch: the charset for the rest of this run.
void SetRunTextCharset(TextCharset charset);
// Forgets the switch, so the next RunTextCharset looks again (tests).
void ResetRunTextCharset();

// The charset to append text to an existing file in: its own, when its
// bytes above 127 tell, otherwise the run's. Only a regular file is read.
TextCharset CharsetToAppendTo(const std::string& dosName);

}  // namespace platform
