#include "platform/io_result.h"

namespace platform {

namespace {
// One code for the whole process, as the Pascal run-time kept it.
int pendingCode = 0;
}  // namespace

int IOResult() {
  int code = pendingCode;
  pendingCode = 0;
  return code;
}

int PendingIOResult() { return pendingCode; }

void SetIOResult(int code) {
  if (pendingCode == 0) pendingCode = code;
}

}  // namespace platform
