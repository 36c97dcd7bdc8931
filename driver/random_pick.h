// Drawing a tagline at random from the database in use.
#pragma once

#include <string>

namespace driver {

// Draws until a usable record comes up, reporting the damaged ones drawn on
// the way (a corrupted record is marked deleted), and returns its text. A
// database without any usable record is reported and ends the run like
// Escape.
std::string RandomPick();

}  // namespace driver
