/*
 * Combines the run option, the environment and the configuration into one monochrome setting.
 */
#include "driver/settings.h"

#include <cstdlib>

#include "config/configuration.h"
#include "driver/run_options.h"

namespace driver {

void ApplyMonochrome() {
  // Can only switch monochrome on; without the option, the configured value stands.
  if (Options().Mono) config::Config().Monochrome = true;
  config::ApplyMonochromeSetting();
}

void TakeNoColorPreference() {
  const char* noColor = std::getenv("NO_COLOR");
  if (noColor != nullptr && noColor[0] != '\0') Options().Mono = true;
}

}  // namespace driver
