/*
 * Runs one suggestion from start to finish: the words of the message pass through the exclude
 * list, the user prunes what remains on the content screen, and the search result decides what the
 * browser opens.
 */
#include "driver/suggest/suggest.h"

#include "console/colours.h"
#include "console/console.h"
#include "console/screen.h"
#include "console/writers.h"
#include "driver/notices.h"
#include "driver/selection.h"
#include "driver/run_options.h"
#include "driver/suggest/suggest_screen.h"
#include "driver/suggest/suggest_search.h"
#include "driver/suggest/suggest_sources.h"
#include "driver/suggest/suggest_words.h"

namespace driver {

namespace {

void AnnounceSuggestFileInUse() {
  console::WriteBullet(kSuggestFileName, " is the database in use; no taglines can be suggested.",
                       console::Role::Bullet, console::Role::ShadedNotice);
  console::WriteLn();
  PressAKey();
}

}  // namespace

SuggestionState& Suggestions() {
  static SuggestionState state;
  return state;
}

manager::BrowserChoice SuggestTagline() {
  if (SuggestFileIsDatabase()) {
    AnnounceSuggestFileInUse();
    return BrowseOverSavedScreen();
  }
  // Loading the exclude list clears the screen, so it has to come before ReadMessageWords, whose
  // notice about an unreadable message would otherwise be wiped.
  ExcludeList exclude = LoadExcludeList();
  WordList content = ChooseContentList(ReadMessageWords(Options().SuggestSourceName, exclude));
  RunContentScreen(content);
  return BrowseSuggestions(SearchSuggestions(content));
}

}  // namespace driver
