// The report of a file error, the run-time error texts, and the fault
// handlers, which run in forked children because they end the process.
#include "platform/error_report.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <functional>
#include <optional>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "console/console.h"
#include "console/headless.h"
#include "platform/dos_error.h"
#include "platform/runtime_error_report_test_seam.h"
#include "tests/console/screen_expect.h"
#include "tests/support/run_fixture.h"
#include "tests/support/test_folder.h"

namespace platform {
namespace {

using screen_expect::ColoursAt;
using screen_expect::RowIs;
using testing_support::ExitCodeOf;

class ReportIOErrorTest : public testing_support::RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    console::headless::Feed("x");  // the key that ends "Press a key..."
  }
};

// The test after a file operation.
TEST_F(ReportIOErrorTest, CodeZeroReturnsAndWritesNothing) {
  EXPECT_EQ(ExitCodeOf([] { EndRunOnIOError("LORVANE.TLN", kOpOpen, 0); }), std::nullopt);
  EXPECT_EQ(console::headless::Dump().find_first_not_of('\n'), std::string::npos);
  EXPECT_EQ(console::headless::PendingKeys(), 1u);
}

TEST_F(ReportIOErrorTest, AnyOtherCodeIsReportedAndEndsTheRun) {
  EXPECT_EQ(ExitCodeOf([] { EndRunOnIOError("LORVANE.TLN", kOpClose, 2); }), std::optional<int>(2));
  EXPECT_TRUE(RowIs(2, "I discovered the below error while trying to close LORVANE.TLN:"));
  EXPECT_TRUE(RowIs(4, "File not found"));
  EXPECT_EQ(console::headless::PendingKeys(), 0u);
}

TEST_F(ReportIOErrorTest, NamesTheOperationAndFileWaitsAndEndsWithTheCode) {
  auto code = ExitCodeOf([] { ReportIOError("LORVANE.TLN", kOpTemporarilyErase, 5); });
  EXPECT_EQ(code, std::optional<int>(5));
  EXPECT_TRUE(RowIs(1, ""));
  EXPECT_TRUE(
      RowIs(2, "I discovered the below error while trying to temporarily erase LORVANE.TLN:"));
  EXPECT_TRUE(ColoursAt(1, 2, "AAAAAAAAAA"));
  EXPECT_TRUE(RowIs(3, ""));
  EXPECT_TRUE(RowIs(4, "File access denied"));
  EXPECT_TRUE(ColoursAt(1, 4, "FFFFFFFFFF"));
  EXPECT_TRUE(RowIs(5, ""));
  EXPECT_EQ(console::headless::RowTrimmed(6).substr(0, 14), "Press a key...");
  EXPECT_EQ(console::headless::PendingKeys(), 0u);
}

TEST_F(ReportIOErrorTest, CodeOutsideTheTableGivesAnEmptyTextLine) {
  EXPECT_EQ(ExitCodeOf([] { ReportIOError("TAGS.TLN", kOpOpen, 32); }), std::optional<int>(32));
  EXPECT_TRUE(RowIs(2, "I discovered the below error while trying to open TAGS.TLN:"));
  EXPECT_TRUE(RowIs(4, ""));
  EXPECT_EQ(console::headless::RowTrimmed(6).substr(0, 14), "Press a key...");
}

TEST_F(ReportIOErrorTest, OnlyTheLowByteOfTheCodeCounts) {
  EXPECT_EQ(ExitCodeOf([] { ReportIOError("A.TXT", kOpRead, 0x165); }), std::optional<int>(101));
  EXPECT_TRUE(RowIs(4, "Disk write error"));
}

// A code whose low byte is 0 is still a failure: the run must not end with 0.
TEST_F(ReportIOErrorTest, ACodeWithAZeroLowByteDoesNotEndAsSuccess) {
  EXPECT_EQ(ExitCodeOf([] { ReportIOError("A.TXT", kOpRead, 0x100); }), std::optional<int>(255));
}

TEST(RunTimeErrorTextTest, TableEntries) {
  const std::pair<int, const char*> cases[] = {
      {1, "Invalid DOS function code"},
      {2, "File not found"},
      {155, "Bad drive request structure length"},  // the I/O table has the short form
      {162, "Hardware failure"},
      {200, "Division by zero"},
      {202, "Stack overflow error"},
      {203, "Heap overflow error"},
      {207, "Invalid floating point opertion"},
      {215, "Arithmetic overflow error"},
      {216, "General protection fault"},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(RunTimeErrorText(code), text) << code;
  // The I/O table's 8, 10 and 11 are not run-time errors.
  for (int code : {0, 8, 10, 11, 32, 107, 163, 199, 217, 255}) {
    EXPECT_EQ(RunTimeErrorText(code), "Error interpretation unknown") << code;
  }
}

TEST(WriteRunTimeErrorTest, LinesAndColours) {
  console::headless::Start();
  WriteRunTimeError(200);
  EXPECT_TRUE(RowIs(1, ""));
  EXPECT_TRUE(RowIs(2, ""));
  EXPECT_TRUE(RowIs(3, "Error number 200 interpretation: Division by zero"));
  EXPECT_TRUE(ColoursAt(1, 3, "EEEEEEEEEEEEEBBBEEEEEEEEEEEEEEEEEFFFFFFFFFFFFFFFF"));
  EXPECT_EQ(console::WhereY(), 4);
  EXPECT_EQ(console::Foreground(console::TextAttr()), console::kLightGrey);
}

// ---- The fault handlers, each in a child of its own ----

int screenPipe = -1;

// Hands the child's screen to the parent before the process ends.
void SendScreen() {
  std::string screen = console::headless::Dump();
  ssize_t ignored = write(screenPipe, screen.data(), screen.size());
  (void)ignored;
}

struct ChildEnd {
  int exitCode = -1;  // -1 when the child was killed
  std::string screen;
};

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
  return text;
}

ChildEnd RunFaultInChild(const std::function<void()>& fault) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    screenPipe = fds[1];
    console::headless::Start();
    InstallRunTimeErrorReport();
    SetRunTimeErrorHookForTest(SendScreen);
    fault();
    _exit(99);  // the fault did not happen
  }
  close(fds[1]);
  ChildEnd end;
  end.screen = ReadAll(fds[0]);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
  return end;
}

// Both volatile, so that the compiler can neither fold nor bypass the division.
volatile int dividend = 1;
volatile int zero = 0;
int* volatile nowhere = nullptr;
volatile int recursionLimit = INT_MAX;
char* volatile keptBlock = nullptr;

int RecurseWithoutEnd(int depth) {
  volatile char frame[512];
  frame[0] = static_cast<char>(depth);
  if (depth >= recursionLimit) return frame[0];
  return RecurseWithoutEnd(depth + 1) + frame[0];
}

// A stack limit of its own, so the overflow comes soon even where the shell
// allows an unlimited stack.
void LimitStack() {
  rlimit limit{};
  getrlimit(RLIMIT_STACK, &limit);
  constexpr rlim_t kEightMegabytes = 8 * 1024 * 1024;
  if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > kEightMegabytes) {
    limit.rlim_cur = kEightMegabytes;
    setrlimit(RLIMIT_STACK, &limit);
  }
}

struct FaultCase {
  const char* what;
  std::function<void()> fault;
  int code;
  const char* line;
};

TEST(RunTimeFaultTest, EachFaultIsExplainedAndEndsWithItsNumber) {
  const FaultCase cases[] = {
      {"division by zero", [] { zero = dividend / zero; }, 200,
       "Error number 200 interpretation: Division by zero"},
      {"write through a null pointer", [] { *nowhere = 1; }, 216,
       "Error number 216 interpretation: General protection fault"},
      {"unbounded recursion",
       [] {
         LimitStack();
         // The limit must hold before the handlers take the stack bounds.
         InstallRunTimeErrorReport();
         RecurseWithoutEnd(0);
       },
       202, "Error number 202 interpretation: Stack overflow error"},
  };
  for (const FaultCase& c : cases) {
    ChildEnd end = RunFaultInChild(c.fault);
    EXPECT_EQ(end.exitCode, c.code) << c.what;
    EXPECT_NE(end.screen.find(c.line), std::string::npos) << c.what << "\n" << end.screen;
  }
}

// An exception that nothing handles is a fault of the program too; its
// kind picks the number.
TEST(RunTimeFaultTest, AnUnhandledExceptionIsNumberedByItsKind) {
  const std::pair<std::function<void()>, int> cases[] = {
      {[] { throw std::bad_alloc(); }, 203},
      {[] { throw std::out_of_range("index"); }, 201},
      {[] { throw std::length_error("length"); }, 201},
      {[] { throw std::runtime_error("other"); }, 217},
      {[] { throw 42; }, 217},
  };
  for (const auto& [raise, code] : cases) {
    int got = 0;
    try {
      raise();
    } catch (...) {
      got = RunTimeErrorOfCurrentException();
    }
    EXPECT_EQ(got, code);
  }
  EXPECT_EQ(RunTimeErrorText(217), "Error interpretation unknown");
}

TEST(RunTimeFaultTest, AnExhaustedHeapIs203) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's allocator ends the process itself";
#else
  volatile size_t huge = size_t{1} << 50;
  ChildEnd end = RunFaultInChild([&huge] { keptBlock = new char[huge]; });
  EXPECT_EQ(end.exitCode, 203);
  EXPECT_NE(end.screen.find("Error number 203 interpretation: Heap overflow error"),
            std::string::npos)
      << end.screen;
#endif
}

}  // namespace
}  // namespace platform
