// The driver's view of the settings: the monochrome flag as -MONO and the
// configuration decide it together.
#pragma once

namespace driver {

// After every read or change of the configuration: -MONO stays in force,
// and the database's own notices follow the setting.
void ApplyMonochrome();
bool Monochrome();

// NO_COLOR in the environment, with any value but the empty one, asks for
// monochrome as -MONO does (no-color.org).
void TakeNoColorPreference();

// The colour of an explanation: as given, or light grey in monochrome.
int TextColourFor(int colour);

}  // namespace driver
