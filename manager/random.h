// R: a jump to a record drawn at random.
#pragma once

namespace manager {

void RandomTagline();

}  // namespace manager
