// The processor test of LORV286.EXE. Compiled for the base instruction-set
// level only, because it runs before anything built for the newer one.
#include "platform/processor_check.h"

#include <unistd.h>

namespace platform {

namespace {

constexpr char kNeedLine[] = "Need an 80286-compatible system to run this version of Lorvane.\n";
constexpr char kRunLine[] = "Run the the 8088/8086 version named LORVANE.EXE\n";

void WriteAll(int fd, const char* text, size_t length) {
  while (length > 0) {
    ssize_t written = write(fd, text, length);
    if (written <= 0) return;
    text += written;
    length -= static_cast<size_t>(written);
  }
}

}  // namespace

bool HostProcessorPasses() {
#if defined(__x86_64__)
  // Called before the constructors run, so the feature table is filled here.
  __builtin_cpu_init();
#if defined(__clang__)
  // clang knows the level only feature by feature.
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx") &&
         __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
         __builtin_cpu_supports("fma") &&
         __builtin_cpu_supports("popcnt") &&
         __builtin_cpu_supports("sse4.2");
#else
  return __builtin_cpu_supports("x86-64-v3") != 0;
#endif
#else
  return true;  // both programs are built alike on other architectures
#endif
}

int CheckProcessor80286(const std::function<bool()>& probe,
                        const std::function<void(std::string_view)>& write) {
  if (probe()) return 0;
  write(std::string_view(kNeedLine, sizeof kNeedLine - 1));
  write(std::string_view(kRunLine, sizeof kRunLine - 1));
  return 1;
}

int CheckProcessorOnDescriptor(bool (*probe)(), int fd) {
  if (probe()) return 0;
  WriteAll(fd, kNeedLine, sizeof kNeedLine - 1);
  WriteAll(fd, kRunLine, sizeof kRunLine - 1);
  return 1;
}

}  // namespace platform
