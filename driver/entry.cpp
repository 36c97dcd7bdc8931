#include "driver/entry.h"

#include "console/console.h"
#include "platform/error_report.h"
#include "platform/exit.h"
#include "platform/multitasker.h"

namespace driver {

int Main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  int code = 0;
  console::Init();
  platform::InstallRunTimeErrorReport();
  platform::DetectHostMultitasker();
  try {
    console::TextBackground(console::kBlack);
  } catch (const platform::ProgramExit& exit) {
    code = exit.code;
  }
  console::Shutdown();
  return code;
}

}  // namespace driver
