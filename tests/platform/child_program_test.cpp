// Running a child program without a shell, and pointing standard output at
// a file or device for it.
//
// The child is this test program itself, started through a link under a DOS
// name: run with kHelperSwitch CODE WORDS..., it prints the words and exits
// with CODE ("signal" ends it by a signal) before any test starts.
#include "platform/child_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/run_fixture.h"
#include "tests/support/test_folder.h"

namespace platform {
namespace {

using testing_support::TestFolder;

constexpr char kHelperSwitch[] = "--lorvane-child-helper";

std::vector<std::string> OwnArguments() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> words;
  for (size_t at = 0; at < all.size();) {
    size_t end = all.find('\0', at);
    words.push_back(all.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

[[gnu::constructor]] void ActAsChildWhenAsked() {
  std::vector<std::string> words = OwnArguments();
  if (words.size() < 3 || words[1] != kHelperSwitch) return;
  std::string line;
  for (size_t i = 3; i < words.size(); ++i) line += (i > 3 ? " " : "") + words[i];
  line += "\n";
  ssize_t ignored = write(STDOUT_FILENO, line.data(), line.size());
  (void)ignored;
  if (words[2] == "signal") raise(SIGKILL);
  _exit(std::atoi(words[2].c_str()));
}

// Identity of what a descriptor refers to.
std::pair<dev_t, ino_t> FileOf(int fd) {
  struct stat info {};
  fstat(fd, &info);
  return {info.st_dev, info.st_ino};
}

bool HaveTerminal() {
  int fd = open("/dev/tty", O_WRONLY | O_NOCTTY);
  if (fd < 0) return false;
  close(fd);
  return true;
}

// Standard output is the test program's own; every test gets it back.
class ChildProgramTest : public testing_support::RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    fflush(stdout);
    savedOutput_ = dup(STDOUT_FILENO);
    char self[4096];
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(length, 0);
    self_.assign(self, static_cast<size_t>(length));
    ASSERT_EQ(symlink(self_.c_str(), (folder_.Path() + "/helper.exe").c_str()), 0);
  }
  void TearDown() override {
    RestoreOutput();
    fflush(stdout);
    dup2(savedOutput_, STDOUT_FILENO);
    close(savedOutput_);
    RunTest::TearDown();
  }

  TestFolder folder_;
  std::string self_;
  int savedOutput_ = -1;
};

TEST_F(ChildProgramTest, TheChildsOutputLandsInTheRedirectedFile) {
  ASSERT_TRUE(RedirectOutput("OUT.TXT"));
  ChildResult result = RunViaComspec(std::string("/C HELPER.EXE ") + kHelperSwitch + " 0 hello  world");
  RestoreOutput();
  EXPECT_EQ(result.startError, 0);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.Succeeded());
  EXPECT_EQ(folder_.ReadFile("OUT.TXT"), "hello world\n");
}

TEST_F(ChildProgramTest, ExitCodesAndTheirForms) {
  struct Case {
    std::string tail;
    int exitCode;
  } cases[] = {
      {std::string("/C HELPER.EXE ") + kHelperSwitch + " 0", 0},
      {std::string("/c helper.exe ") + kHelperSwitch + " 3", 3},
      {std::string("HELPER.EXE ") + kHelperSwitch + " 3", 3},  // no /C: the first word runs
      {std::string("  /C\tHELPER.EXE ") + kHelperSwitch + " 200", 200},
      {std::string("/C HELPER.EXE ") + kHelperSwitch + " signal", 255},
  };
  std::vector<ChildResult> results;
  ASSERT_TRUE(RedirectOutput("NUL"));
  for (const Case& c : cases) results.push_back(RunViaComspec(c.tail));
  RestoreOutput();  // so that failures are seen
  for (size_t i = 0; i < results.size(); ++i) {
    EXPECT_EQ(results[i].startError, 0) << cases[i].tail;
    EXPECT_EQ(results[i].exitCode, cases[i].exitCode) << cases[i].tail;
  }
}

TEST_F(ChildProgramTest, StartErrors) {
  folder_.WriteFile("DATA.EXE", "not a program");  // not executable
  folder_.WriteFile("JUNK.EXE", "not a program either");
  chmod((folder_.Path() + "/JUNK.EXE").c_str(), 0755);
  mkdir((folder_.Path() + "/SUBDIR").c_str(), 0755);
  struct Case {
    const char* tail;
    int startError;
  } cases[] = {
      {"/C ORDANEX.EXE LORVTMP.1 LORVTMP.2", 2},
      {"/C", 2},
      {"", 2},
      {"/C DATA.EXE", 5},
      {"/C SUBDIR", 5},
      {"/C JUNK.EXE", 11},  // executable but no program: never handed to a shell
      {"/C NOWHERE\\PROG.EXE", 2},
  };
  for (const Case& c : cases) {
    ChildResult result = RunViaComspec(c.tail);
    EXPECT_EQ(result.startError, c.startError) << c.tail;
    EXPECT_FALSE(result.Succeeded()) << c.tail;
  }
}

TEST_F(ChildProgramTest, ALongTargetNameIsCutTo79Characters) {
  ASSERT_TRUE(RedirectOutput(std::string(100, 'A')));
  RestoreOutput();
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{std::string(79, 'A'), "helper.exe"}));
}

TEST_F(ChildProgramTest, RedirectingReplacesTheFilesContent) {
  folder_.WriteFile("OUT.TXT", "old content that is longer\n");
  ASSERT_TRUE(RedirectOutput("out.txt"));
  RunViaComspec(std::string("/C HELPER.EXE ") + kHelperSwitch + " 0 new");
  RestoreOutput();
  EXPECT_EQ(folder_.ReadFile("OUT.TXT"), "new\n");
}

TEST_F(ChildProgramTest, AFailedRedirectionChangesNothing) {
  auto before = FileOf(STDOUT_FILENO);
  EXPECT_FALSE(RedirectOutput("NOWHERE\\OUT.TXT"));
  EXPECT_EQ(FileOf(STDOUT_FILENO), before);
  RestoreOutput();  // nothing was redirected
  EXPECT_EQ(FileOf(STDOUT_FILENO), before);
}

TEST_F(ChildProgramTest, RestoreWithoutRedirectDoesNothing) {
  int file = open((folder_.Path() + "/MINE.TXT").c_str(), O_WRONLY | O_CREAT, 0644);
  dup2(file, STDOUT_FILENO);
  close(file);
  auto before = FileOf(STDOUT_FILENO);
  RestoreOutput();
  EXPECT_EQ(FileOf(STDOUT_FILENO), before);
}

// Standard output comes back to the console, whatever it was before; with
// no terminal to open, it goes back to what the program started with.
TEST_F(ChildProgramTest, RestoreGivesTheConsoleOrTheOriginalOutputBack) {
  auto original = FileOf(STDOUT_FILENO);
  ASSERT_TRUE(RedirectOutput("OUT.TXT"));
  EXPECT_NE(FileOf(STDOUT_FILENO), original);
  RestoreOutput();
  if (HaveTerminal()) {
    EXPECT_TRUE(isatty(STDOUT_FILENO));
  } else {
    EXPECT_EQ(FileOf(STDOUT_FILENO), original);
  }
  RestoreOutput();  // a second restore does nothing
}

}  // namespace
}  // namespace platform
