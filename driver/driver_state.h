// The files the driver keeps open across a tagging run, and what the
// selection leaves for the output.
#pragma once

#include <cstdint>

#include "platform/record_file.h"
#include "platform/text_file.h"

namespace driver {

struct DriverState {
  // The message named after -ADD2 or -ADD3, open as a file of bytes from the
  // command line until the rewrite has read it.
  platform::RecordFile MessageFile;
  // Bound to ConfigRecord.ExportFileName when the tagging run starts.
  platform::TextFile ExportFile;
  // The tagline count of the advertisement line. Wider than RecordCount:
  // 25 large databases together can pass 2^31 records.
  int64_t TaglineCount = 0;
  // The print switch wrote its block to standard output.
  bool BlockPrinted = false;
};

DriverState& State();

// Starts a run afresh: the run options and the files above.
void ResetDriverState();

}  // namespace driver
