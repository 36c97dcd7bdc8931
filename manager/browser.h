// The tagline browser: the full-screen manager of the database in use.
#pragma once

#include <string>

namespace manager {

enum class BrowserResult { Chosen, Escaped };

// What the browser hands back: how it ended and, after Enter, the tagline.
struct BrowserChoice {
  BrowserResult Result = BrowserResult::Escaped;
  std::string ChosenTagline;  // the text of the record chosen, as the window showed it
  bool TaglineChosen() const { return Result == BrowserResult::Chosen; }
};

// Runs on the open database until Enter on a usable record (Chosen, with
// its text) or Escape (Escaped: "ESC pressed!  Lorvane aborted!" has been
// written at row 25; the caller closes the message file or writes the empty
// export file, closes the database and ends the run).
BrowserChoice TaglineBrowser();

}  // namespace manager
