// Drawing a tagline at random from the database in use.
#pragma once

namespace driver {

// Draws until a usable record comes up, reporting the damaged ones drawn on
// the way (a corrupted record is marked deleted). A database without any
// usable record is reported and ends the run like Escape.
void RandomPick();

}  // namespace driver
