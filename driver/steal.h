// Stealing taglines from the file of exported messages, at the start of a
// tagging run.
#pragma once

namespace driver {

// Offers to steal when ConfigRecord.ImportFileName opens; returns with the
// database open and positioned at its end.
void StealTaglines();

}  // namespace driver
