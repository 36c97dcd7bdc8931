#include "driver/entry.h"

#include <optional>

#include "console/console.h"
#include "driver/lock_notice.h"
#include "driver/print_run.h"
#include "driver/run_modes.h"
#include "driver/usage.h"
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

// A print run draws nothing: its console is headless too, and the terminal
// (a mail reader's screen, perhaps) is never touched.
void StartConsole(bool printing) {
  if (printing) {
    console::InitWith(console::BackendKind::Headless);
  } else {
    console::Init();
  }
}

}  // namespace

int Main(int argc, char** argv) {
  Parameters parameters(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (std::optional<int> answered = AnswerInfoSwitch(parameters)) return *answered;
  bool printing = AsksForPrint(parameters);
  bool ownsConsole = !IsATest();
  if (ownsConsole) {
    platform::InstallEndingSignals();
    StartConsole(printing);
  }
  InstallLockNotices();
  platform::InstallRunTimeErrorReport();
  platform::DetectHostMultitasker();
  int code = 0;
  try {
    console::TextBackground(console::kBlack);
    RunProgram(parameters);
  } catch (const platform::ProgramExit& exit) {
    code = exit.code;
  } catch (...) {
    // Any other exception is a fault of the program: explained like one,
    // and the terminal given back below as at every other end.
    code = platform::RunTimeErrorOfCurrentException();
    platform::WriteRunTimeError(code);
  }
  if (printing) code = FinishPrintRun(code);
  if (ownsConsole) console::Shutdown();
  return code;
}

}  // namespace driver
