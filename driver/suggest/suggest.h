// Suggesting taglines from the words of the message being written.
#pragma once

#include <string>

#include "manager/browser.h"

namespace driver {

struct SuggestionState {
  // True at start-up; set by the search to whether SUGGEST.TLN ended empty.
  bool NoSuggestions = true;
  // The database the suggestions came from, restored for the tagline count.
  std::string SourceDatabaseName;
};

SuggestionState& Suggestions();

// From the selection prompt, with the database open and a message text
// available: the content screen, the search into SUGGEST.TLN and the browser
// over the suggestions (or over the database when there are none). Returns
// the browser's choice.
manager::BrowserChoice SuggestTagline();

// Shown when suggestion was chosen without a message text.
void ShowSuggestionUnavailable();

}  // namespace driver
