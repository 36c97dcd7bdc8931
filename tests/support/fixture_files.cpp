/*
 * Builds configuration and database files as byte strings through the program's encoders, and
 * opens or closes the database held in the shared database::State(). The string helpers touch no
 * file; the opening ones change that shared state, so CloseDatabaseInUse has to run before the
 * next test relies on it.
 */
#include "tests/support/fixture_files.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "database/database.h"
#include "database/tagline_record.h"
#include "platform/io_result.h"

namespace testing_support {

std::string ConfigFileBytes(const std::function<void(config::ConfigRecord&)>& adjust) {
  config::ConfigRecord record = config::DefaultConfig();
  record.OpeningScreen = false;
  // Runs last, so adjust can turn the opening screen back on; an empty function is skipped.
  if (adjust) adjust(record);
  config::ConfigBytes bytes = config::EncodeConfig(record);
  return std::string(bytes.begin(), bytes.end());
}

std::string RecordFileBytes(const std::string& text, uint8_t deleted) {
  database::TaglineRecord record = database::NewRecord(text);
  record.Deleted = deleted;
  database::RecordBytes bytes = database::EncodeRecord(record);
  return std::string(bytes.begin(), bytes.end());
}

std::string DatabaseFileBytes(const std::vector<std::string>& texts) {
  std::string bytes;
  for (const std::string& text : texts) bytes += RecordFileBytes(text);
  return bytes;
}

std::vector<std::string> DatabaseTexts(const std::string& fileBytes) {
  std::vector<std::string> texts;
  // A partial record at the end is ignored: with 77-byte records, 160 bytes give records at 0 and
  // 77, and the last 6 bytes are dropped.
  for (size_t at = 0; at + database::kRecordSize <= fileBytes.size(); at += database::kRecordSize) {
    database::RecordBytes record{};
    std::copy_n(fileBytes.begin() + static_cast<std::ptrdiff_t>(at), database::kRecordSize,
                record.begin());
    texts.push_back(database::DecodeRecord(record).Text);
  }
  return texts;
}

void CloseDatabaseInUse() {
  platform::IOResult();
  database::DatabaseState& db = database::State();
  if (db.DatabaseFile.IsOpen()) db.DatabaseFile.Close();
  platform::IOResult();
}

void OpenDatabaseInUse() {
  database::DatabaseState& db = database::State();
  db.DatabaseFile.Assign(db.DatabaseFileName);
  // A failed assertion returns from this function only: the records are not counted, but the
  // caller carries on.
  ASSERT_EQ(db.DatabaseFile.Reset(database::kRecordSize), 0);
  database::CountRecords();
}

void OpenDatabaseInUse(const TestFolder& folder, const std::string& bytes,
                       const std::string& name) {
  folder.WriteFile(name, bytes);
  // The bare name is enough because TestFolder makes its folder the current one.
  database::SetDatabaseFileName(name);
  OpenDatabaseInUse();
}

}  // namespace testing_support
