#include "console/choose.h"

namespace console {

uint8_t MenuCursor = 0;

}  // namespace console
