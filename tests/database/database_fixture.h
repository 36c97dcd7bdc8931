// Shared set-up of the database tests: a fresh folder, the headless console,
// a closed database and no pending I/O result; and small record builders.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/headless.h"
#include "database/database.h"
#include "database/tagline_record.h"
#include "platform/io_result.h"
#include "tests/support/fixture_files.h"
#include "tests/support/test_folder.h"

namespace database_test {

inline std::string Bytes(const database::RecordBytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// A record of the current format as stored, with an optional raw Deleted byte.
inline std::string StoredRecord(const std::string& text, uint8_t deleted = 0) {
  database::TaglineRecord record = database::NewRecord(text);
  record.Deleted = deleted;
  return Bytes(database::EncodeRecord(record));
}

// A record of the old format: the checksum of the plain text, the text
// scrambled, format byte 1.
inline std::string OldRecord(const std::string& plain, uint8_t deleted = 0) {
  database::TaglineRecord record = database::NewRecord(plain);
  record.Version = database::kOldVersion;
  record.Deleted = deleted;
  record.Text = database::UnscrambleOldText(plain);
  return Bytes(database::EncodeRecord(record));
}

inline database::TaglineRecord RecordAt(const std::string& file, int n) {
  database::RecordBytes bytes{};
  std::copy(file.begin() + n * database::kRecordSize,
            file.begin() + (n + 1) * database::kRecordSize, bytes.begin());
  return database::DecodeRecord(bytes);
}

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    console::headless::Start();
    testing_support::CloseDatabaseInUse();
    database::DatabaseState& db = database::State();
    db.RecordBuffer = database::TaglineRecord{};
    db.RecordCount = 0;
    database::SetDatabaseFileName("LORVANE.TLN");
  }
  void TearDown() override { testing_support::CloseDatabaseInUse(); }

  // Opens the database file as OpenDatabase would, without the format test.
  void OpenRaw() { testing_support::OpenDatabaseInUse(); }

  std::string ScreenText() const { return console::headless::Dump(); }

  testing_support::TestFolder folder_;
};

}  // namespace database_test
