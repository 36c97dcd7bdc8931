#include "driver/settings.h"

#include "config/configuration.h"
#include "console/screen.h"
#include "database/database.h"
#include "driver/run_options.h"

namespace driver {

void ApplyMonochrome() {
  if (Options().Mono) config::Config().Monochrome = true;
  database::State().Monochrome = config::Config().Monochrome;
}

bool Monochrome() { return config::Config().Monochrome; }

int TextColourFor(int colour) { return Monochrome() ? console::kLightGrey : colour; }

}  // namespace driver
