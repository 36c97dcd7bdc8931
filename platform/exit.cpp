// The run ends by unwinding to the entry point, so that every file object on
// the way closes itself and the entry point can give the terminal back.
#include "platform/exit.h"

namespace platform {

void EndProgram(int code) { throw ProgramExit{code}; }

}  // namespace platform
