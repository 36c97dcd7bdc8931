// Placeholder while stealing is being built; steal.cpp replaces this file
// (delete it then).
#include "driver/steal.h"

namespace driver {

void StealTaglines() {}

}  // namespace driver
