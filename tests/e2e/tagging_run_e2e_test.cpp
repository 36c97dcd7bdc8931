// End-to-end runs of LORVANE.EXE in a fresh folder: without a terminal
// (standard input from /dev/null, the plain backend) and through tmux, as a
// person at an 80 x 25 terminal sees it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "config/config_record.h"
#include "database/tagline_record.h"
#include "tests/support/test_folder.h"

namespace {

using testing_support::TestFolder;

const std::string kProgram = std::string(LORVANE_DIST_DIR) + "/LORVANE.EXE";

std::string ConfigBytes() {
  config::ConfigRecord record = config::DefaultConfig();
  record.OpeningScreen = false;
  config::ConfigBytes bytes = config::EncodeConfig(record);
  return std::string(bytes.begin(), bytes.end());
}

std::string DatabaseOf(const std::string& tagline) {
  database::RecordBytes bytes = database::EncodeRecord(database::NewRecord(tagline));
  return std::string(bytes.begin(), bytes.end());
}

std::string Padded(const std::string& tagline) {
  std::string line = "... " + tagline;
  return line + std::string(80 - line.size(), ' ');
}

// Runs the program in folder without a controlling terminal; -1 when it did
// not end within the time limit (it is killed then).
int RunWithoutTerminal(const std::string& folder, const std::vector<std::string>& arguments) {
  pid_t child = fork();
  if (child == 0) {
    setsid();
    if (chdir(folder.c_str()) != 0) _exit(126);
    int input = open("/dev/null", O_RDONLY);
    int output = open("screen.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(input, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    std::vector<char*> argv = {const_cast<char*>(kProgram.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(kProgram.c_str(), argv.data());
    _exit(127);
  }
  for (int waited = 0; waited < 300; ++waited) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return -1;
}

TEST(TaggingRunE2E, WithoutATerminalTheRunEndsAndTagsTheMessage) {
  TestFolder folder;
  folder.WriteFile("LORVANE.CFG", ConfigBytes());
  folder.WriteFile("LORVANE.TLN", DatabaseOf("Seen on a bumper."));
  folder.WriteFile("MSG.TXT", "Hello\r\nWorld\r\n--- timEd\r\n * Origin: Home (1:2/3)\r\n");
  EXPECT_EQ(RunWithoutTerminal(folder.Path(), {"-ADD3", "MSG.TXT", "-NOASK"}), 0);
  EXPECT_EQ(folder.ReadFile("MSG.TXT"),
            "Hello\r\nWorld\r\r\n" + Padded("Seen on a bumper.") +
                "\r\nThe Lorvane v1.00 with 1 taglines.\r\n--- timEd\r\n * Origin: Home (1:2/3)\r\n");
  EXPECT_NE(folder.ReadFile("screen.out").find("Adding tagline to MSG.TXT"), std::string::npos);
}

TEST(TaggingRunE2E, WithoutATerminalAPromptEndsAtTheEndOfInput) {
  TestFolder folder;
  folder.WriteFile("LORVANE.CFG", ConfigBytes());
  folder.WriteFile("LORVANE.TLN", DatabaseOf("Tag"));
  EXPECT_EQ(RunWithoutTerminal(folder.Path(), {}), 0);
  EXPECT_EQ(folder.ReadFile("T"), "");
}

// One tmux server of its own per test, killed at the end.
class Tmux {
 public:
  explicit Tmux(const std::string& folder)
      : socket_("lorv-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++count_)),
        folder_(folder) {}
  ~Tmux() { Command("kill-server"); }

  static bool Available() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

  // The program's exit code lands in rc.txt; the pane stays for capture.
  void Start(const std::string& arguments) {
    std::string shell = "'" + kProgram + "' " + arguments + "; echo $? > rc.txt; sleep 600";
    Command("new-session -d -x 80 -y 25 -c '" + folder_ + "' \"" + shell + "\"");
  }
  void Keys(const std::string& keys) { Command("send-keys " + keys); }
  std::string Capture() { return Output("capture-pane -p -e"); }
  bool WaitFor(const std::string& text, int seconds = 30) {
    for (int i = 0; i < seconds * 10; ++i) {
      if (Output("capture-pane -p").find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

 private:
  int Command(const std::string& tail) {
    return std::system(("tmux -L " + socket_ + " " + tail + " >/dev/null 2>&1").c_str());
  }
  std::string Output(const std::string& tail) {
    std::string text;
    FILE* pipe = popen(("tmux -L " + socket_ + " " + tail + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return text;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
    pclose(pipe);
    return text;
  }
  static inline int count_ = 0;
  std::string socket_;
  std::string folder_;
};

bool WaitForFile(const TestFolder& folder, const std::string& name, int seconds = 30) {
  for (int i = 0; i < seconds * 10 && !folder.Exists(name); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return folder.Exists(name);
}

std::string ExitCode(const TestFolder& folder) {
  std::string rc = folder.ReadFile("rc.txt");
  while (!rc.empty() && rc.back() == '\n') rc.pop_back();
  return rc;
}

TEST(TaggingRunE2E, TheFirstRunCreatesConfigurationAndDatabaseAndExportsATagline) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed";
  TestFolder folder;
  Tmux tmux(folder.Path());
  tmux.Start("");
  ASSERT_TRUE(tmux.WaitFor("not found.  Creating...")) << tmux.Capture();
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor("Create new database:")) << tmux.Capture();
  EXPECT_EQ(folder.ReadFile("LORVANE.CFG").size(), 1612u);
  tmux.Keys("y");
  ASSERT_TRUE(tmux.WaitFor("Type of Tagline Selection:")) << tmux.Capture();
  EXPECT_EQ(folder.ReadFile("LORVANE.TLN").size(), 5u * 77u);
  tmux.Keys("r");
  ASSERT_TRUE(WaitForFile(folder, "rc.txt")) << tmux.Capture();
  EXPECT_EQ(ExitCode(folder), "0");
  std::string exported = folder.ReadFile("T");
  EXPECT_EQ(exported.rfind("\r\n\r\n... ", 0), 0u) << exported;
  EXPECT_NE(exported.find("The Lorvane v1.00 with 5 taglines.\r\n"), std::string::npos) << exported;
  EXPECT_TRUE(tmux.WaitFor("Using tagline number")) << tmux.Capture();
}

TEST(TaggingRunE2E, AddThreeInsertsTheTaglineInFrontOfTheTearline) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed";
  TestFolder folder;
  folder.WriteFile("LORVANE.CFG", ConfigBytes());
  folder.WriteFile("LORVANE.TLN", DatabaseOf("Seen on a bumper."));
  folder.WriteFile("msg.txt", "Hi there\r\n--- GoldED\r\n * Origin: Far (2:3/4)\r\n");
  Tmux tmux(folder.Path());
  tmux.Start("-ADD3 msg.txt -NOASK");
  ASSERT_TRUE(WaitForFile(folder, "rc.txt")) << tmux.Capture();
  EXPECT_EQ(ExitCode(folder), "0");
  EXPECT_EQ(folder.ReadFile("msg.txt"),
            "Hi there\r\r\n" + Padded("Seen on a bumper.") +
                "\r\nThe Lorvane v1.00 with 1 taglines.\r\n--- GoldED\r\n * Origin: Far (2:3/4)\r\n");
  EXPECT_TRUE(tmux.WaitFor("Adding tagline to MSG.TXT")) << tmux.Capture();
}

}  // namespace
