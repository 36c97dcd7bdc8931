// Shared set-up of the manager's screen tests: a fresh folder, the headless
// console, the default configuration with the animations off, and small
// fixture databases written record by record.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/config_record.h"
#include "config/configuration.h"
#include "console/console.h"
#include "console/headless.h"
#include "database/database.h"
#include "database/tagline_record.h"
#include "manager/browser.h"
#include "manager/browser_state.h"
#include "manager/manager_screen.h"
#include "manager/window.h"
#include "platform/io_result.h"
#include "platform/multitasker.h"
#include "platform/multitasker_test_seam.h"
#include "tests/console/screen_expect.h"
#include "tests/support/fixture_files.h"
#include "tests/support/run_fixture.h"
#include "tests/support/test_folder.h"

namespace manager_test {

using console::headless::Key;

inline std::string Bytes(const database::TaglineRecord& record) {
  database::RecordBytes bytes = database::EncodeRecord(record);
  return std::string(bytes.begin(), bytes.end());
}

inline std::string Stored(const std::string& text, uint8_t deleted = 0) {
  database::TaglineRecord record = database::NewRecord(text);
  record.Deleted = deleted;
  return Bytes(record);
}

// A record whose checksum does not match its text.
inline std::string Damaged(const std::string& text, uint8_t deleted = 0) {
  database::TaglineRecord record = database::NewRecord(text);
  record.Checksum ^= 0x0101;
  record.Deleted = deleted;
  return Bytes(record);
}

inline std::string TaglineText(int number) { return "Tagline " + std::to_string(number); }

// count records "Tagline 1" .. "Tagline <count>".
inline std::string Numbered(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += Stored(TaglineText(i));
  return bytes;
}

inline database::TaglineRecord RecordIn(const std::string& file, int n) {
  database::RecordBytes bytes{};
  if (file.size() >= static_cast<size_t>((n + 1) * database::kRecordSize)) {
    std::copy_n(file.begin() + n * database::kRecordSize, database::kRecordSize, bytes.begin());
  }
  return database::DecodeRecord(bytes);
}

inline constexpr const char* kDeletedMarker = "------> TAGLINE DELETED <------";
inline constexpr const char* kCorruptedMarker = "------> TAGLINE CORRUPTED <------";

class ManagerTest : public testing_support::RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    config::Config().RippleSpeed = 0;
    config::Config().SpotlightSpeed = 0;
  }

  static void CloseDatabase() { testing_support::CloseDatabaseInUse(); }

  // Writes the database file and opens it as the database in use.
  void OpenDatabase(const std::string& bytes, const std::string& name = "LORVANE.TLN") {
    testing_support::OpenDatabaseInUse(folder, bytes, name);
  }

  // The browser's screen over bytes, at tagline 1, without its loop.
  void ShowBrowser(const std::string& bytes) {
    OpenDatabase(bytes);
    console::ClrScr();
    manager::DrawManagerScreen();
    manager::FillWindow();
  }

  // Runs the browser; keys are fed one string per wait, look(i) sees the
  // screen before key i goes in.
  manager::BrowserChoice Browse(std::vector<std::string> keys,
                                std::function<void(size_t)> look = nullptr) {
    screen_expect::FeedWhenWaiting(std::move(keys), std::move(look));
    return manager::TaglineBrowser();
  }

  std::string File(const std::string& name = "LORVANE.TLN") const { return folder.ReadFile(name); }
  database::TaglineRecord RecordOnDisk(int n, const std::string& name = "LORVANE.TLN") const {
    return RecordIn(File(name), n);
  }
  static int WindowTop() { return manager::State().WindowTop; }
  static int CursorRow() { return manager::State().CursorRow; }
  // The window row of the cursor, trimmed.
  static std::string CursorRowText() {
    return console::headless::RowTrimmed(manager::State().CursorRow + 2);
  }

  testing_support::TestFolder folder;
};

}  // namespace manager_test
