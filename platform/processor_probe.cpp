// The processor probe (being written).
#include "platform/processor_check.h"
