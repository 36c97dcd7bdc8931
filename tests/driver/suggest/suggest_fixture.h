// Shared set-up of the suggestion tests: a fresh folder as the current
// folder, the headless console, a default configuration with the ripple off
// (the lists then wait for one key per move), and the database state closed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config_record.h"
#include "config/configuration.h"
#include "console/choose.h"
#include "console/headless.h"
#include "database/database.h"
#include "database/tagline_record.h"
#include "driver/run_options.h"
#include "driver/suggest/suggest.h"
#include "platform/io_result.h"
#include "platform/multitasker.h"
#include "platform/multitasker_test_seam.h"
#include "tests/console/screen_expect.h"
#include "tests/support/fixture_files.h"
#include "tests/support/run_fixture.h"
#include "tests/support/test_folder.h"

namespace suggest_test {

inline const std::string kEnter(1, console::kEnter);
inline const std::string kEsc(1, console::kEscape);
inline const std::string kDown = console::headless::Key(console::kDown);

inline std::string StoredRecord(const std::string& text, uint8_t deleted = 0) {
  database::TaglineRecord record = database::NewRecord(text);
  record.Deleted = deleted;
  database::RecordBytes bytes = database::EncodeRecord(record);
  return std::string(bytes.begin(), bytes.end());
}

inline std::string CorruptedRecord(const std::string& text) {
  std::string bytes = StoredRecord(text);
  bytes[database::kChecksumOffset] ^= 0x55;
  return bytes;
}

class SuggestTest : public testing_support::RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    config::Config().RippleSpeed = 0;
  }

  static void CloseDatabase() { testing_support::CloseDatabaseInUse(); }

  // Writes the records and opens them as the database in use.
  void OpenDatabase(const std::string& bytes, const std::string& name = "LORVANE.TLN") {
    testing_support::OpenDatabaseInUse(folder, bytes, name);
  }

  testing_support::TestFolder folder;
};

}  // namespace suggest_test
