/*
 * The same reset runs before and after each test, so neither run state nor a hook left by one test
 * reaches the next.
 */
#include "tests/support/run_fixture.h"

#include "config/config_record.h"
#include "config/configuration.h"
#include "console/headless.h"
#include "driver/random_pick_test_seam.h"
#include "driver/run_state.h"
#include "maintenance/checkpoint.h"
#include "maintenance/disk_space.h"
#include "platform/runtime_error_report_test_seam.h"

namespace testing_support {

void ResetRunForTest() {
  driver::ResetRunState();
  driver::SetReseedForTest(nullptr);
  maintenance::SetDiskFreeQuery(nullptr);
  maintenance::SetCheckpointHook(nullptr);
  platform::SetRunTimeErrorHookForTest(nullptr);
  console::headless::OnKeyWait(nullptr);
}

void RunTest::SetUp() {
  ResetRunForTest();
  console::headless::Start();
  // A derived SetUp must call this one before changing the configuration, or its changes are
  // overwritten here.
  config::Config() = config::DefaultConfig();
}

void RunTest::TearDown() { ResetRunForTest(); }

}  // namespace testing_support
