// For tests only: the fault handlers run in a forked child, which the hook
// lets a test look into before the process ends.
#pragma once

namespace platform {

// hook is called after the report is written, before the process ends.
void SetRunTimeErrorHookForTest(void (*hook)());

}  // namespace platform
