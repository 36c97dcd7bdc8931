// Time of day and the monotonic clock.
#pragma once

#include <cstdint>

namespace platform {

struct TimeOfDay {
  int hours;
  int minutes;
  int seconds;
  int hundredths;
};

TimeOfDay GetTimeOfDay();
int64_t MonotonicMs();
void SleepMs(int ms);

}  // namespace platform
