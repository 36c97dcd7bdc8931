// The processor check of LORV286.EXE against probes that pass and fail.
#include "platform/processor_check.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

namespace platform {
namespace {

// Both tests of a failing processor compare against this whole text, line ends included.
constexpr char kNotice[] =
    "Need an 80286-compatible system to run this version of Lorvane.\n"
    "Run the the 8088/8086 version named LORVANE.EXE\n";

TEST(ProcessorCheckTest, AFailingProcessorGetsTheTwoLinesAndCode1) {
  std::string written;
  // The probe and the writer are passed in, so the outcome does not depend on the machine. The
  // writer appends, so the notice may come in one piece or several.
  int code = CheckProcessor80286([] { return false; },
                                 [&written](std::string_view text) { written += text; });
  EXPECT_EQ(code, 1);
  EXPECT_EQ(written, kNotice);
}

TEST(ProcessorCheckTest, APassingProcessorWritesNothing) {
  std::string written;
  int code = CheckProcessor80286([] { return true; },
                                 [&written](std::string_view text) { written += text; });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(written, "");
}

// Collects what the descriptor form writes, and hands its result back through code. Nothing reads
// while the check runs, so the notice has to fit in the pipe's buffer. The probe is a plain
// function pointer, so a lambda passed here cannot capture anything.
std::string CheckOnPipe(bool (*probe)(), int* code) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  *code = CheckProcessorOnDescriptor(probe, fds[1]);
  // Without this the read loop would never see the end of the text, because the pipe would still
  // have an open writer.
  close(fds[1]);
  std::string text;
  char buffer[256];
  ssize_t got;
  while ((got = read(fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
  close(fds[0]);
  return text;
}

// The form the start-up hook runs, writing with write() to a descriptor.
TEST(ProcessorCheckTest, TheStartUpFormWritesTheSameNotice) {
  // Neither result is -1, so a code that was never stored would show.
  int code = -1;
  EXPECT_EQ(CheckOnPipe([] { return false; }, &code), kNotice);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(CheckOnPipe([] { return true; }, &code), "");
  EXPECT_EQ(code, 0);
}

#if defined(__x86_64__)
// The probe agrees with the kernel's view of the x86-64-v3 features.
TEST(ProcessorCheckTest, TheHostProbeMatchesTheKernelsFeatureFlags) {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line) && line.rfind("flags", 0) != 0) {
  }
  // A missing file leaves the line empty, and there is then nothing to compare with.
  if (line.empty()) GTEST_SKIP() << "no /proc/cpuinfo flags";
  std::istringstream words(line.substr(line.find(':') + 1));
  // Whole words are compared, so "avx2" in the list does not count as "avx".
  std::set<std::string> flags{std::istream_iterator<std::string>(words), {}};
  bool allThere = true;
  for (const char* flag : {"avx", "avx2", "bmi1", "bmi2", "f16c", "fma", "abm", "movbe", "xsave",
                           "cx16", "lahf_lm", "popcnt", "sse4_1", "sse4_2", "ssse3"}) {
    allThere = allThere && flags.count(flag) == 1;
  }
  // Compared in both directions: where the kernel lacks one of the flags, the probe has to fail.
  EXPECT_EQ(HostProcessorPasses(), allThere);
}
#else
TEST(ProcessorCheckTest, OtherArchitecturesAlwaysPass) { EXPECT_TRUE(HostProcessorPasses()); }
#endif

}  // namespace
}  // namespace platform
