// Ending the run: the code travels to whoever catches the exit, through any
// depth of calls, and files opened on the way are closed by then.
#include "platform/exit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <optional>

#include "platform/record_file.h"
#include "tests/support/test_folder.h"

namespace {

using testing_support::ExitCodeOf;

void EndFromDeepInside(int depth, int code) {
  if (depth > 0) {
    EndFromDeepInside(depth - 1, code);
  } else if (depth == 0) {
    platform::EndProgram(code);
  }
}

long OpenDescriptors() {
  auto entries = std::filesystem::directory_iterator("/proc/self/fd");
  return std::distance(begin(entries), end(entries));
}

TEST(ExitTest, TheCodeReachesTheCatcherFromAnyDepth) {
  for (int code : {0, 1, 5, 255}) {
    EXPECT_EQ(ExitCodeOf([code] { EndFromDeepInside(20, code); }), std::optional<int>(code));
  }
  EXPECT_EQ(ExitCodeOf([] {}), std::nullopt);
}

TEST(ExitTest, FilesOpenedOnTheWayAreClosed) {
  testing_support::TestFolder folder;
  long before = OpenDescriptors();
  auto code = ExitCodeOf([] {
    platform::RecordFile file;
    file.Assign("OPEN.DAT");
    ASSERT_EQ(file.Rewrite(1), 0);
    platform::EndProgram(3);
  });
  EXPECT_EQ(code, std::optional<int>(3));
  EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
