// The base of every fixture that runs parts of the program in the test's
// process: each test starts from the run-wide state as a run starts
// (driver/run_state.h, which lists it all), with the test seams unset, the
// headless console and the default configuration.
#pragma once

#include <gtest/gtest.h>

namespace testing_support {

// driver::ResetRunState, and every test seam back to the real thing.
void ResetRunForTest();

class RunTest : public ::testing::Test {
 protected:
  // ResetRunForTest, console::headless::Start, config::DefaultConfig().
  void SetUp() override;
  // ResetRunForTest: what the test left open is closed before its folder goes.
  void TearDown() override;
};

}  // namespace testing_support
