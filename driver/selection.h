// Choosing the tagline of a tagging run: the selection prompt, then the
// browser, a suggestion or a random pick.
#pragma once

#include <string>

#include "manager/browser.h"
#include "platform/error_report.h"

namespace driver {

enum SelectionType : int { kUserSelected = 1, kRandomlySelected = 2, kSuggestTagline = 3 };

// Returns the chosen tagline with the database closed, or ends the run
// (Escape).
std::string ChooseTagline();

// The browser over the open database, the screen saved around it: put back
// after a choice (the cursor shown at column 1 of the row it stood on), and
// left as the browser left it after Escape.
manager::BrowserChoice BrowseOverSavedScreen();

// Ends a tagging run that has no tagline: the message stays as it was, or
// the export file is left empty; the database is closed; exit code 0.
// createWord names a failed creation of the empty export file: "create"
// at the selection prompt, "close" after the browser's Escape.
[[noreturn]] void AbortTaggingRun(const char* createWord = platform::kOpCreate);

// Closes the database in use when it is open.
void CloseDatabase();

}  // namespace driver
