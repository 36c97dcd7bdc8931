// The driver's view of the settings: the monochrome flag as -MONO and the
// configuration decide it together.
#pragma once

namespace driver {

// After every read or change of the configuration: -MONO stays in force,
// and the console's monochrome switch follows the setting.
void ApplyMonochrome();

// NO_COLOR in the environment, with any value but the empty one, asks for
// monochrome as -MONO does (no-color.org).
void TakeNoColorPreference();

}  // namespace driver
