// The content screen of a suggestion: the most frequent words of the message
// and the menu that prunes them or starts the search.
#pragma once

#include "driver/suggest/suggest_words.h"

namespace driver {

// How an emptied entry of the content list is shown; it matches nothing.
inline constexpr const char* kDeletedWordText = "****DELETED****";

// Shows the content list and its menu until "Suggest Taglines" is chosen.
// An entry the user deletes or adds to LORVANE.WRD becomes empty. Leaves the
// cursor on the line below the menu's answer.
void RunContentScreen(WordList& content);

}  // namespace driver
