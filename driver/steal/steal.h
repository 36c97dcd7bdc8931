// Stealing taglines from the file of exported messages, at the start of a
// tagging run.
#pragma once

#include <cstdint>

#include "driver/steal/steal_key_index.h"

namespace driver {

// Offers to steal when ConfigRecord.ImportFileName opens. The database stays
// open; after a scan it is positioned at its end.
void StealTaglines();

// The state of one steal: the answers, the count, the rows the screens are
// laid out from, and the duplicate index. StealTaglines starts it afresh.
struct StealState {
  bool StealAccepted = false;
  bool AlwaysYes = false;  // only ever goes from false to true
  bool StealQuit = false;
  int32_t StolenCount = 0;
  int BaseRow = 1;        // the scan clears everything below it
  int LastPromptRow = 1;  // where the last save prompt stood
  KeyIndex Keys;
};

StealState& StealingState();

}  // namespace driver
