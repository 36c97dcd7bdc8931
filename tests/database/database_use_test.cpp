// Holding the database in use against other runs. "Another run" is the
// test's own descriptor or files it writes: flock locks of two descriptors
// conflict even in one process.
#include "database/database_use.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>

#include "platform/dos_error.h"
#include "tests/database/database_fixture.h"

namespace database_test {
namespace {

class DatabaseUseTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    setenv("LORVANE_LOCK_WAIT", "0", 1);
  }
  void TearDown() override {
    unsetenv("LORVANE_LOCK_WAIT");
    DatabaseTest::TearDown();
  }
  void Use(const std::vector<std::string>& texts) {
    folder_.WriteFile("LORVANE.TLN", Texts(texts));
    OpenRaw();
  }
  static std::string Texts(const std::vector<std::string>& texts) {
    std::string bytes;
    for (const std::string& text : texts) bytes += StoredRecord(text);
    return bytes;
  }
  // True when another run could take the lock of that kind now.
  static bool OtherRunCould(int operation) {
    int fd = open("LORVANE.TLN", O_RDONLY);
    bool could = flock(fd, operation | LOCK_NB) == 0;
    close(fd);
    return could;
  }
};

TEST_F(DatabaseUseTest, ReadingSharesChangingExcludes) {
  Use({"one"});
  {
    database::DatabaseUse read(database::Use::Read);
    EXPECT_TRUE(OtherRunCould(LOCK_SH));
    EXPECT_FALSE(OtherRunCould(LOCK_EX));
    database::DatabaseUse change(database::Use::Change);
    EXPECT_FALSE(OtherRunCould(LOCK_SH)) << "a change inside a read holds the file alone";
  }
  EXPECT_TRUE(OtherRunCould(LOCK_EX)) << "released at the end of the outer use";
}

// A run that cannot get the database in time ends with 33 and has changed
// nothing.
TEST_F(DatabaseUseTest, AWaitThatGivesUpEndsTheRun) {
  Use({"one"});
  int other = open("LORVANE.TLN", O_RDONLY);
  ASSERT_EQ(flock(other, LOCK_EX), 0);
  auto code = testing_support::ExitCodeOf([] {
    database::DatabaseUse change(database::Use::Change);
    database::AppendText("never written");
  });
  close(other);
  EXPECT_EQ(code, platform::kDosLockViolation);
  EXPECT_EQ(folder_.ReadFile("LORVANE.TLN"), Texts({"one"}));
}

// Another run appended a record and then replaced the file with a sorted
// copy: each time the next use sees the database as it is now, and a record
// appended goes into the file at the name, not into the one replaced.
TEST_F(DatabaseUseTest, ChangesOfOtherRunsAreSeenAtTheNextUse) {
  Use({"zebra", "apple"});
  { database::DatabaseUse read(database::Use::Read); }
  folder_.WriteFile("LORVANE.TLN", Texts({"zebra", "apple", "mango"}));
  {
    database::DatabaseUse read(database::Use::Read);
    EXPECT_TRUE(read.ChangedElsewhere());
    EXPECT_EQ(database::State().RecordCount, 3);
    database::ReadRecord(2);
    EXPECT_EQ(database::State().RecordBuffer.Text, "mango");
  }
  {
    database::DatabaseUse read(database::Use::Read);
    EXPECT_FALSE(read.ChangedElsewhere()) << "nobody wrote in between";
  }
  folder_.WriteFile("SORTED.TMP", Texts({"apple", "mango", "zebra"}));
  ASSERT_EQ(rename("SORTED.TMP", "LORVANE.TLN"), 0);
  {
    database::DatabaseUse change(database::Use::Change);
    EXPECT_TRUE(change.ChangedElsewhere());
    database::AppendText("kiwi");
  }
  testing_support::CloseDatabaseInUse();
  EXPECT_EQ(folder_.ReadFile("LORVANE.TLN"), Texts({"apple", "mango", "zebra", "kiwi"}));
}

// The run's own changes, and another file it opened itself, are no change
// by another run.
TEST_F(DatabaseUseTest, TheRunsOwnChangesAreNotOthers) {
  Use({"one"});
  {
    database::DatabaseUse change(database::Use::Change);
    database::AppendText("two");
  }
  {
    database::DatabaseUse read(database::Use::Read);
    EXPECT_FALSE(read.ChangedElsewhere());
  }
  folder_.WriteFile("OTHER.TLN", Texts({"other"}));
  database::SetDatabaseFileName("OTHER.TLN");
  OpenRaw();
  database::DatabaseUse read(database::Use::Read);
  EXPECT_FALSE(read.ChangedElsewhere());
}

}  // namespace
}  // namespace database_test
