// Placeholder while suggestion is being built; the suggestion's own files
// replace this file (delete it then).
#include "driver/suggest.h"

namespace driver {

SuggestionState& Suggestions() {
  static SuggestionState state;
  return state;
}

bool SuggestTagline() { return false; }
void ShowSuggestionUnavailable() {}

}  // namespace driver
