// A purge or a sort killed at any moment leaves the database with either
// all of its old records or the complete new result; no tagline is ever
// only in a temporary file. Each run is a forked child killed at a named
// point of the replacement or after a delay.
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/maintenance/maintenance_fixture.h"

namespace maintenance_test {
namespace {

namespace fs = std::filesystem;

// Enough records for the whole-file passes to write their copy in several
// blocks.
constexpr int kRecords = 10000;

class KillTest : public MaintenanceTest {
 protected:
  // A database of several blocks of records, a few of them deleted or
  // damaged, in no sorted order.
  static std::string OldDatabase(int records) {
    std::vector<std::string> stored;
    for (int i = 0; i < records; ++i) {
      std::string text = "tagline " + std::to_string((i * 7919) % records) + " of the kill test";
      if (i % 97 == 0) stored.push_back(Deleted(text));
      else if (i % 101 == 0) stored.push_back(Corrupted(text));
      else stored.push_back(Live(text));
    }
    return Join(stored);
  }

  // The folder as it is before each run: only the database and the sorter.
  void Prepare(const std::string& database, bool withSorter) {
    CloseDatabase();
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_.Path())) {
      fs::remove_all(entry.path());
    }
    folder_.WriteFile("LORVANE.TLN", database);
    if (withSorter) StageSorter();
    OpenDatabaseFile();
  }

  // The complete result and the number of named points an undisturbed run
  // passes.
  int RunUndisturbed(const std::function<void()>& operation, std::string& result) {
    int points = 0;
    maintenance::SetCheckpointHook([&points](maintenance::Checkpoint) { ++points; });
    operation();
    maintenance::SetCheckpointHook(nullptr);
    CloseDatabase();
    result = DatabaseBytes();
    return points;
  }

  static void KillAtPoint(const std::function<void()>& operation, int point) {
    int code = ExitCodeInChild([&] {
      int passed = 0;
      maintenance::SetCheckpointHook([&passed, point](maintenance::Checkpoint) {
        if (++passed == point) kill(getpid(), SIGKILL);
      });
      operation();
    });
    EXPECT_EQ(code, 128 + SIGKILL) << "point " << point;
  }

  // Kills the child and everything it started (the sorter) after delayUs.
  static void KillAfter(const std::function<void()>& operation, int delayUs) {
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
      setpgid(0, 0);
      operation();
      _exit(0);
    }
    setpgid(child, child);
    struct timespec pause = {0, delayUs * 1000L};
    nanosleep(&pause, nullptr);
    kill(-child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
  }

  void ExpectOldOrNew(const std::string& old, const std::string& result, const std::string& when) {
    std::string now = DatabaseBytes();
    EXPECT_TRUE(now == old || now == result)
        << when << ": " << now.size() / 77 << " records, old " << old.size() / 77 << ", new "
        << result.size() / 77;
  }

  void CheckKilledRuns(const std::function<void()>& operation, bool withSorter, int records) {
    const std::string old = OldDatabase(records);
    Prepare(old, withSorter);
    std::string result;
    int points = RunUndisturbed(operation, result);
    ASSERT_NE(result, old);
    ASSERT_GE(points, 4);
    for (int point = 1; point <= points; ++point) {
      Prepare(old, withSorter);
      KillAtPoint(operation, point);
      ExpectOldOrNew(old, result, "killed at point " + std::to_string(point));
    }
    // A run takes some 10 to 20 ms here: the delays are spread over that.
    for (int delayUs = 0; delayUs <= 40000; delayUs = delayUs * 5 / 4 + 300) {
      Prepare(old, withSorter);
      KillAfter(operation, delayUs);
      ExpectOldOrNew(old, result, "killed after " + std::to_string(delayUs) + " us");
    }
  }
};

TEST_F(KillTest, PurgeKilledAnywhereLosesNoTagline) {
  CheckKilledRuns([] { maintenance::PurgeDeleted(false); }, false, kRecords);
}

TEST_F(KillTest, SortKilledAnywhereLosesNoTagline) {
  CheckKilledRuns(
      [] {
        bool sortFailed = false;
        maintenance::SortDatabase(sortFailed);
      },
      true, kRecords);
}

}  // namespace
}  // namespace maintenance_test
