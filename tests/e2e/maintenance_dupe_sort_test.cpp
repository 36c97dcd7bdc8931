// LORVANE.EXE -DUPE -SORT in a folder with the staged programs, run through
// tmux at 80 x 25: duplicates go, the database ends sorted, and the sort
// leaves no file of its own behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "config/config_record.h"
#include "database/tagline_record.h"
#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TestFolder;

std::string ConfigBytes() {
  config::ConfigRecord record = config::DefaultConfig();
  record.OpeningScreen = false;
  config::ConfigBytes bytes = config::EncodeConfig(record);
  return std::string(bytes.begin(), bytes.end());
}

std::string Stored(const std::string& text, uint8_t deleted = 0) {
  database::TaglineRecord record = database::NewRecord(text);
  record.Deleted = deleted;
  database::RecordBytes bytes = database::EncodeRecord(record);
  return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> Texts(const std::string& file) {
  std::vector<std::string> texts;
  for (size_t at = 0; at + database::kRecordSize <= file.size(); at += database::kRecordSize) {
    database::RecordBytes bytes{};
    std::copy(file.begin() + at, file.begin() + at + database::kRecordSize, bytes.begin());
    texts.push_back(database::DecodeRecord(bytes).Text);
  }
  return texts;
}

bool HaveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

// One tmux server of its own for the run, gone with the object.
class TmuxRun {
 public:
  explicit TmuxRun(const std::string& folder)
      : folder_(folder), socket_("lorv-maint-" + std::to_string(getpid())) {}
  ~TmuxRun() { Tmux("kill-server >/dev/null 2>&1"); }

  // Starts command and waits until it has written EXIT.CODE; the pane stays
  // open for the capture.
  bool RunToEnd(const std::string& command, int seconds) {
    std::string shell = command + "; echo $? > EXIT.CODE; sleep 60";
    Tmux("new-session -d -x 80 -y 25 -c '" + folder_ + "' \"" + shell + "\"");
    for (int waited = 0; waited < seconds * 10; ++waited) {
      if (fs::exists(fs::path(folder_) / "EXIT.CODE")) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  std::string Capture() const {
    std::string file = folder_ + "/pane.txt";
    Tmux("capture-pane -p > '" + file + "'");
    std::string text = ReadWhole(file);
    fs::remove(file);
    return text;
  }

 private:
  int Tmux(const std::string& arguments) const {
    return std::system(("tmux -L " + socket_ + " " + arguments).c_str());
  }
  static std::string ReadWhole(const std::string& path) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    std::string text;
    if (in == nullptr) return text;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, got);
    std::fclose(in);
    return text;
  }

  std::string folder_;
  std::string socket_;
};

TEST(MaintenanceE2E, DupeAndSortRunCleanTheDatabase) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  TestFolder folder;
  for (const char* program : {"LORVANE.EXE", "LORVANE.OVR"}) {
    fs::copy_file(std::string(LORVANE_DIST_DIR) + "/" + program, fs::path(folder.Path()) / program);
  }
  folder.WriteFile("LORVANE.CFG", ConfigBytes());
  folder.WriteFile("LORVANE.TLN",
                   Stored("Zebra") + Stored("He's dead Jim, I got his wallet you get his phaser.") +
                       Stored("apple pie!") + Stored("cherry", 1) + Stored("banana") +
                       Stored("He's dead Jim!  I got his wallet you get his phaser!") + Stored("Apple pie"));
  TmuxRun tmux(folder.Path());
  ASSERT_TRUE(tmux.RunToEnd("./LORVANE.EXE -DUPE -SORT < /dev/null", 30)) << tmux.Capture();
  std::string screen = tmux.Capture();
  EXPECT_EQ(folder.ReadFile("EXIT.CODE"), "0\n") << screen;
  EXPECT_EQ(Texts(folder.ReadFile("LORVANE.TLN")),
            (std::vector<std::string>{"Apple pie", "banana",
                                      "He's dead Jim!  I got his wallet you get his phaser!", "Zebra"}))
      << screen;
  EXPECT_NE(screen.find("Number of taglines deleted: 2"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Current tagline file size: 308 bytes"), std::string::npos) << screen;
  for (const char* leftover : {"ORDANEX.EXE", "LORVTMP.1", "LORVTMP.2", "$$TEMP$$.TLN", "$$SORT$$.TLN"}) {
    EXPECT_FALSE(folder.Exists(leftover)) << leftover;
  }
  EXPECT_TRUE(folder.Exists("LORVANE.OVR"));
}

}  // namespace
