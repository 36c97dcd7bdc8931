#include "driver/driver_state.h"

#include "driver/run_options.h"
#include "platform/io_result.h"
#include "platform/run_charset.h"

namespace driver {

DriverState& State() {
  static DriverState state;
  return state;
}

void ResetDriverState() {
  Options() = RunOptions{};
  DriverState& state = State();
  if (state.MessageFile.IsOpen()) state.MessageFile.Close();
  if (state.ExportFile.IsOpen()) state.ExportFile.Close();
  platform::IOResult();  // a run never inherits a failure of the run before
  platform::ResetRunTextCharset();
  state.TaglineCount = 0;
  state.BlockPrinted = false;
}

}  // namespace driver
