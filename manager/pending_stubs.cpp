// Placeholder entry points while the browser is being built; the browser's
// own files replace this file (delete it then).
#include "manager/browser.h"

namespace manager {

BrowserState& State() {
  static BrowserState state;
  return state;
}

BrowserResult TaglineBrowser() { return BrowserResult::Escaped; }

}  // namespace manager
