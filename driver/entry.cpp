#include "driver/entry.h"

#include "console/console.h"
#include "driver/lock_notice.h"
#include "driver/run_modes.h"
#include "platform/ending_signals.h"
#include "platform/error_report.h"
#include "platform/exit.h"
#include "platform/multitasker.h"

namespace driver {

namespace {

// Tests start the headless console before they call Main; it stays theirs,
// and so does the handling of signals.
bool IsATest() {
  return console::IsActive() && console::ActiveBackend() == console::BackendKind::Headless;
}

}  // namespace

int Main(int argc, char** argv) {
  bool ownsConsole = !IsATest();
  if (ownsConsole) {
    platform::InstallEndingSignals();
    console::Init();
  }
  InstallLockNotices();
  platform::InstallRunTimeErrorReport();
  platform::DetectHostMultitasker();
  int code = 0;
  try {
    console::TextBackground(console::kBlack);
    RunProgram(Parameters(argv + (argc > 0 ? 1 : 0), argv + argc));
  } catch (const platform::ProgramExit& exit) {
    code = exit.code;
  }
  if (ownsConsole) console::Shutdown();
  return code;
}

}  // namespace driver
