// Runs ended from outside at any moment: SIGINT, SIGTERM and SIGHUP end a
// run cleanly (exit 128 + the signal, the file in work either as it was or
// complete, nothing of the run left behind, the sorter under its shipped
// name); after SIGKILL the next run repairs what the dead one left. No
// tagline and no byte of a message is ever lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/run_folder.h"

namespace {

using testing_support::TestFolder;

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
// A -SORT of this many records takes some 100 ms here; the signals come
// before, during and after the sorter's run.
constexpr int kRecords = 200000;
constexpr int kDelaysUs[] = {1000, 15000, 40000, 70000, 100000, 150000};

void SleepUs(int us) {
  timespec pause{us / 1000000, (us % 1000000) * 1000L};
  nanosleep(&pause, nullptr);
}

// A signal that comes while the program is still being loaded, before it
// has done anything, ends it with the signal's default action.
constexpr int kEndedBeforeItStarted = -2;

// Starts the run, sends it signalNumber after delayUs (the whole process
// group for SIGKILL, as a closing terminal or kill -9 of a job would) and
// returns its exit code.
int EndRunAfter(const TestFolder& folder, const testing_support::PlainRun& run, int signalNumber,
                int delayUs) {
  pid_t child = testing_support::StartWithoutTerminal(folder.Path(), run);
  SleepUs(delayUs);
  kill(signalNumber == SIGKILL ? -child : child, signalNumber);
  int code = testing_support::WaitForRun(child, 60);
  if (signalNumber == SIGKILL) kill(-child, SIGKILL);  // a sorter that outlived its run
  return code;
}

class EndingRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    texts_ = e2e::ReversedTexts(kRecords);
    sorted_.assign(texts_.rbegin(), texts_.rend());
    old_ = testing_support::DatabaseFileBytes(texts_);
    new_ = testing_support::DatabaseFileBytes(sorted_);
    e2e::StageRunFolder(folder_, texts_);
  }
  // The database holds all its old records or the whole sorted result.
  void ExpectOldOrSorted(const std::string& when) {
    std::string now = folder_.ReadFile("LORVANE.TLN");
    EXPECT_TRUE(now == old_ || now == new_) << when << ": " << now.size() / 77 << " records";
  }
  void ExpectNothingLeft(const std::string& when) {
    EXPECT_EQ(e2e::Leftovers(folder_, {}), std::vector<std::string>{}) << when;
    EXPECT_TRUE(folder_.Exists("LORVANE.OVR")) << when;
  }

  TestFolder folder_;
  std::vector<std::string> texts_, sorted_;
  std::string old_, new_;
};

TEST_F(EndingRuns, ASignalDuringASortEndsItCleanly) {
  int ended = 0;
  for (int signalNumber : kSignals) {
    for (int delayUs : kDelaysUs) {
      folder_.WriteFile("LORVANE.TLN", old_);
      std::string when =
          "signal " + std::to_string(signalNumber) + " after " + std::to_string(delayUs) + " us";
      int code = EndRunAfter(folder_, e2e::PlainRunOf(folder_, {"-SORT"}), signalNumber, delayUs);
      if (code == 128 + signalNumber) {
        ++ended;
      } else if (code != kEndedBeforeItStarted) {
        EXPECT_EQ(code, 0) << when;
      }
      ExpectOldOrSorted(when);
      ExpectNothingLeft(when);
    }
  }
  EXPECT_GT(ended, 3) << "the signals came too late to test anything";
}

// After SIGKILL nothing can clean up: the next sort finds the sorter under
// its run name and the dead run's files, repairs the folder and sorts.
TEST_F(EndingRuns, TheSortAfterAKilledOneRepairsWhatItLeft) {
  int leftSomething = 0;
  for (int delayUs : {3000, 10000, 20000, 35000, 50000, 70000, 90000}) {
    folder_.WriteFile("LORVANE.TLN", old_);
    std::string when = "killed after " + std::to_string(delayUs) + " us";
    EndRunAfter(folder_, e2e::PlainRunOf(folder_, {"-SORT"}), SIGKILL, delayUs);
    ExpectOldOrSorted(when);
    if (!e2e::Leftovers(folder_, {}).empty()) ++leftSomething;
    EXPECT_EQ(
        testing_support::RunWithoutTerminal(folder_.Path(), e2e::PlainRunOf(folder_, {"-SORT"})), 0)
        << when << folder_.ReadFile("screen.out");
    EXPECT_EQ(folder_.ReadFile("LORVANE.TLN"), new_) << when;
    ExpectNothingLeft(when);
  }
  EXPECT_GT(leftSomething, 0) << "the kills came too late to test anything";
}

TEST_F(EndingRuns, ADuplicateRemovalKilledAnywhereLosesNoTagline) {
  for (int delayUs : {10000, 50000, 90000, 130000}) {
    folder_.WriteFile("LORVANE.TLN", old_);
    std::string when = "killed after " + std::to_string(delayUs) + " us";
    EndRunAfter(folder_, e2e::PlainRunOf(folder_, {"-DUPE"}), SIGKILL, delayUs);
    // No two texts are duplicates: a duplicate removal ends with the
    // database sorted.
    ExpectOldOrSorted(when);
    EXPECT_EQ(
        testing_support::RunWithoutTerminal(folder_.Path(), e2e::PlainRunOf(folder_, {"-DUPE"})), 0)
        << when;
    EXPECT_EQ(folder_.ReadFile("LORVANE.TLN"), new_) << when;
    ExpectNothingLeft(when);
  }
}

// A message being tagged when the signal comes is either as it was or
// tagged, byte for byte, and no temporary file of the run stays beside it.
TEST_F(EndingRuns, ASignalDuringAMessageRewriteLosesNoByte) {
  std::string body = "Hello All,\r\n";
  while (body.size() < 24 * 1024 * 1024)
    body += "Quoted text of a long thread, line after line of it.\r\n";
  const std::string tail = "--- GoldED+/LNX 1.1.5\r\n * Origin: Point (2:123/456.7)\r\n";
  const std::string old = body + tail;
  folder_.WriteFile("BIG.MSG", old);
  // Tagged: the body up to its last line's CR (the byte copy), the block
  // with one tagline (a random one), the tail.
  const std::string kept = body.substr(0, body.size() - 1);
  auto isTagged = [&](const std::string& now) {
    if (now.size() < kept.size() + tail.size() || now.compare(0, kept.size(), kept) != 0)
      return false;
    std::string block = now.substr(kept.size(), now.size() - kept.size() - tail.size());
    return now.compare(now.size() - tail.size(), tail.size(), tail) == 0 &&
           block.find("\n... Tagline ") != std::string::npos &&
           block.find("\n... ") == block.rfind("\n... ");
  };
  ASSERT_EQ(testing_support::RunWithoutTerminal(
                folder_.Path(), e2e::PlainRunOf(folder_, {"-NOASK", "-NOSIG", "-ADD3", "BIG.MSG"})),
            0);
  ASSERT_TRUE(isTagged(folder_.ReadFile("BIG.MSG")));
  int ended = 0;
  for (int signalNumber : kSignals) {
    for (int delayUs : {2000, 20000, 50000, 90000}) {
      folder_.WriteFile("BIG.MSG", old);
      std::string when =
          "signal " + std::to_string(signalNumber) + " after " + std::to_string(delayUs) + " us";
      int code =
          EndRunAfter(folder_, e2e::PlainRunOf(folder_, {"-NOASK", "-NOSIG", "-ADD3", "BIG.MSG"}),
                      signalNumber, delayUs);
      if (code == 128 + signalNumber) {
        ++ended;
      } else if (code != kEndedBeforeItStarted) {
        EXPECT_EQ(code, 0) << when;
      }
      std::string now = folder_.ReadFile("BIG.MSG");
      EXPECT_TRUE(now == old || isTagged(now)) << when << ": " << now.size() << " bytes";
      EXPECT_EQ(e2e::Leftovers(folder_, {"BIG.MSG"}), std::vector<std::string>{}) << when;
    }
  }
  EXPECT_GT(ended, 3) << "the signals came too late to test anything";
}

// Ctrl-C typed in the terminal ends the run as SIGINT does: exit 130, the
// message untouched, the terminal given back to the shell.
TEST_F(EndingRuns, CtrlCInTheTerminalEndsTheRun) {
  if (!testing_support::TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const std::string message = "Hi all,\r\n--- Reader\r\n";
  folder_.WriteFile("MSG.TXT", message);
  testing_support::TmuxSession tmux(folder_.Path());
  tmux.Start("-ADD3 MSG.TXT", folder_.Path() + "/LORVANE.EXE");
  ASSERT_TRUE(tmux.WaitFor("Type of Tagline Selection:")) << tmux.Capture();
  tmux.Keys("C-c");
  EXPECT_EQ(tmux.WaitForExit(), 130) << tmux.Capture();
  EXPECT_EQ(folder_.ReadFile("MSG.TXT"), message);
  EXPECT_EQ(e2e::Leftovers(folder_, {"MSG.TXT", "rc.txt"}), std::vector<std::string>{});
}

}  // namespace
