// The locks between runs. flock locks of two descriptors conflict even in
// one process, so "another run" is a descriptor of the test's own here.
#include "platform/file_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/dos_error.h"
#include "tests/support/run_fixture.h"
#include "tests/support/test_folder.h"

namespace {

using testing_support::TestFolder;

// Waits of a second at most, counted by the notice.
class FileLockTest : public testing_support::RunTest {
 protected:
  // The counters are static and outlive a test, so they are zeroed here before each one. The bound
  // of one second keeps a test that has to wait short.
  void SetUp() override {
    RunTest::SetUp();
    setenv("LORVANE_LOCK_WAIT", "1", 1);
    waits = stills = dones = 0;
    platform::LockWaitNotice notice;
    notice.waiting = [](const std::string& name) {
      ++waits;
      waitedFor = name;
    };
    notice.stillWaiting = [] { ++stills; };
    notice.done = [] { ++dones; };
    platform::SetLockWaitNotice(notice);
  }
  // The environment variable and the notice belong to the whole process, so both are taken back
  // before the next test runs.
  void TearDown() override {
    unsetenv("LORVANE_LOCK_WAIT");
    platform::SetLockWaitNotice({});
    RunTest::TearDown();
  }

  // Another run holding name with the given flock operation.
  static int Hold(const char* name, int operation) {
    // LOCK_NB turns a conflict into a failed expectation instead of a hang. The lock lasts as long
    // as the descriptor returned, which the caller must close to let go. A read-only descriptor is
    // enough for flock, even for LOCK_EX.
    int fd = open(name, O_RDONLY);
    EXPECT_EQ(flock(fd, operation | LOCK_NB), 0);
    return fd;
  }

  // Static because the notice callbacks capture nothing and so have no fixture object to write to.
  static inline int waits = 0, stills = 0, dones = 0;
  static inline std::string waitedFor;
  TestFolder folder;
};

TEST_F(FileLockTest, ReadersShareAndAWriterWaitsForThemAll) {
  folder.WriteFile("TAGS.TLN", "x");
  int reader = Hold("TAGS.TLN", LOCK_SH);
  platform::FileLock shared;
  EXPECT_EQ(shared.Lock("TAGS.TLN", platform::LockKind::Shared, "TAGS.TLN"), platform::kDosOk);
  EXPECT_TRUE(shared.Held());
  EXPECT_EQ(waits, 0);

  // Two shared locks now stand in the way, the test's own descriptor and the one in shared, so the
  // exclusive lock waits out its second and gives up.
  platform::FileLock exclusive;
  EXPECT_EQ(exclusive.Lock("TAGS.TLN", platform::LockKind::Exclusive, "TAGS.TLN"),
            platform::kDosLockViolation);
  EXPECT_EQ(waits, 1) << "the notice comes once";
  EXPECT_EQ(waitedFor, "TAGS.TLN");
  // The second callback repeats during the wait, more than five times in the one second, while the
  // first and the last come once each.
  EXPECT_GT(stills, 5);
  EXPECT_EQ(dones, 1);
  // Both readers have to go, one by closing its descriptor and one by Release, before the writer
  // can get in.
  close(reader);
  shared.Release();
  EXPECT_EQ(exclusive.Lock("TAGS.TLN", platform::LockKind::Exclusive, "TAGS.TLN"),
            platform::kDosOk);
  int other = open("TAGS.TLN", O_RDONLY);
  EXPECT_NE(flock(other, LOCK_SH | LOCK_NB), 0) << "the writer keeps readers out";
  exclusive.Release();
  EXPECT_EQ(flock(other, LOCK_SH | LOCK_NB), 0);
  close(other);
}

TEST_F(FileLockTest, NoWaitAtAllWhenTheBoundIsZero) {
  // Replaces the one second from SetUp; the bound is read anew from the environment.
  setenv("LORVANE_LOCK_WAIT", "0", 1);
  EXPECT_EQ(platform::LockWaitSeconds(), 0);
  folder.WriteFile("TAGS.TLN", "x");
  int writer = Hold("TAGS.TLN", LOCK_EX);
  platform::FileLock lock;
  EXPECT_EQ(lock.Lock("TAGS.TLN", platform::LockKind::Shared, "TAGS.TLN"),
            platform::kDosLockViolation);
  // A refusal without a wait gives no notice either.
  EXPECT_EQ(waits, 0);
  close(writer);
  // An empty text, a word and a negative number are no bounds, and each gives 30 seconds.
  for (const char* bad : {"", "x", "-3"}) {
    setenv("LORVANE_LOCK_WAIT", bad, 1);
    EXPECT_EQ(platform::LockWaitSeconds(), 30) << bad;
  }
}

// A run that waited on a file another run then replaced takes its lock on
// the file now at the name, the one it will open.
TEST_F(FileLockTest, ALockFollowsAReplacement) {
  folder.WriteFile("TAGS.TLN", "old");
  int writer = Hold("TAGS.TLN", LOCK_EX);
  platform::FileLock lock;
  EXPECT_EQ(lock.Lock("TAGS.TLN", platform::LockKind::Exclusive, "TAGS.TLN"),
            platform::kDosLockViolation);
  folder.WriteFile("NEW.TMP", "new");
  // The rename puts a different file at the name, while the writer's descriptor still locks the
  // old one. A lock object that held on to the old file would succeed here on a file nobody can
  // open by name any more.
  ASSERT_EQ(rename("NEW.TMP", "TAGS.TLN"), 0);
  close(writer);
  EXPECT_EQ(lock.Lock("TAGS.TLN", platform::LockKind::Exclusive, "TAGS.TLN"), platform::kDosOk);
  // A fresh descriptor shows which file is at the name now, and the lock must be on that very
  // file.
  int now = open("TAGS.TLN", O_RDONLY);
  EXPECT_TRUE(lock.Guards(now));
  EXPECT_TRUE(lock.StillAt("TAGS.TLN"));
  close(now);
}

TEST_F(FileLockTest, NothingToLockIsNoFailure) {
  platform::FileLock lock;
  EXPECT_EQ(lock.Lock("MISSING.TLN", platform::LockKind::Exclusive, "MISSING.TLN"),
            platform::kDosFileNotFound);
  // Opening a FIFO for reading can block until a writer comes. Lock reports success for it but
  // holds nothing.
  ASSERT_EQ(mkfifo("PIPE", 0600), 0);
  EXPECT_EQ(lock.Lock("PIPE", platform::LockKind::Exclusive, "PIPE"), platform::kDosOk);
  EXPECT_FALSE(lock.Held());
  platform::FileLock none;
  // A file that is still to be created has nothing to lock, so the lock object stays empty.
  platform::LockForWriting(none, "NOT-YET.CFG");
  EXPECT_FALSE(none.Held());
}

}  // namespace
