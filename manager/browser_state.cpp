// The one browser state of the run.
#include "manager/browser_state.h"

namespace manager {

BrowserState& State() {
  static BrowserState state;
  return state;
}

}  // namespace manager
