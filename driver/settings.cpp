#include "driver/settings.h"

#include <cstdlib>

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

void TakeNoColorPreference() {
  const char* noColor = std::getenv("NO_COLOR");
  if (noColor != nullptr && noColor[0] != '\0') Options().Mono = true;
}

int TextColourFor(int colour) { return Monochrome() ? console::kLightGrey : colour; }

}  // namespace driver
