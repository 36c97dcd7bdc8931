// The search of a suggestion: every usable tagline of the database in use
// that holds one of the content words goes into SUGGEST.TLN, a tagline
// database of its own, which the browser then offers.
#pragma once

#include "driver/suggest/suggest_words.h"
#include "manager/browser.h"

namespace driver {

inline constexpr const char* kSuggestFileName = "SUGGEST.TLN";

// True when the database in use is the very file the suggestions are
// written to; creating it anew would wipe the database.
bool SuggestFileIsDatabase();

// REQUIRES: the database is open and is not SUGGEST.TLN.
// Creates SUGGEST.TLN in the current folder and writes into it, unchanged,
// each usable record once for every non-empty content word its text holds
// (letter case ignored), with a progress bar. Closes both files and sets
// Suggestions().NoSuggestions. Returns true when anything was written.
bool SearchSuggestions(const WordList& content);

// After the search: the notice when nothing was found and the browser over
// the database itself, or the browser over SUGGEST.TLN (the database's name
// kept in Suggestions().SourceDatabaseName). Returns the browser's choice;
// after Escape the screen is left as the browser left it.
manager::BrowserChoice BrowseSuggestions(bool found);

}  // namespace driver
