#include "driver/settings.h"

#include "config/configuration.h"
#include "console/screen.h"
#include "database/database.h"
#include "driver/run_options.h"
#include "platform/error_report.h"

namespace driver {

void ApplyMonochrome() {
  if (Options().Mono) config::Config().Monochrome = true;
  database::State().Monochrome = config::Config().Monochrome;
  platform::SetErrorReportMonochrome(config::Config().Monochrome);
}

bool Monochrome() { return config::Config().Monochrome; }

int TextColourFor(int colour) { return Monochrome() ? console::kLightGrey : colour; }

}  // namespace driver
