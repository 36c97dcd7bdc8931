// Shared set-up of the driver tests: a fresh folder holding a configuration
// (opening screen off) and a database, the headless console, and runs of
// the whole program in the test's process.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/config_record.h"
#include "config/configuration.h"
#include "console/choose.h"
#include "console/cp437.h"
#include "console/headless.h"
#include "database/database.h"
#include "database/tagline_record.h"
#include "driver/entry.h"
#include "driver/random_pick.h"
#include "driver/random_pick_test_seam.h"
#include "driver/suggest/suggest.h"
#include "manager/browser.h"
#include "platform/io_result.h"
#include "platform/multitasker.h"
#include "platform/multitasker_test_seam.h"
#include "tests/support/fixture_files.h"
#include "tests/support/run_fixture.h"
#include "tests/support/test_folder.h"

namespace driver_test {

inline const std::string kEnter(1, console::kEnter);
inline const std::string kEsc(1, console::kEscape);
inline const std::string kCrLf = "\r\n";

inline bool StartsWith(const std::string& text, const std::string& start) {
  return text.rfind(start, 0) == 0;
}

inline std::string StoredRecord(const std::string& text, uint8_t deleted = 0) {
  database::TaglineRecord record = database::NewRecord(text);
  record.Deleted = deleted;
  database::RecordBytes bytes = database::EncodeRecord(record);
  return std::string(bytes.begin(), bytes.end());
}

// A record whose checksum no longer matches its text.
inline std::string CorruptedRecord(const std::string& text, uint8_t deleted = 0) {
  std::string bytes = StoredRecord(text, deleted);
  bytes[database::kChecksumOffset] ^= 0x55;
  return bytes;
}

inline std::string Records(const std::vector<std::string>& texts) {
  std::string bytes;
  for (const std::string& text : texts) bytes += StoredRecord(text);
  return bytes;
}

// The configuration the tests start from: the defaults without the opening
// screen, so a run is not 6 seconds of animation on the virtual clock.
inline config::ConfigRecord TestConfig() {
  config::ConfigRecord record = config::DefaultConfig();
  record.OpeningScreen = false;
  return record;
}

class DriverTest : public testing_support::RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    WriteConfig(TestConfig());
  }

  void WriteConfig(const config::ConfigRecord& record, const std::string& name = "LORVANE.CFG") {
    config::ConfigBytes bytes = config::EncodeConfig(record);
    folder.WriteFile(name, std::string(bytes.begin(), bytes.end()));
  }
  void WriteDatabase(const std::vector<std::string>& texts, const std::string& name = "LORVANE.TLN") {
    folder.WriteFile(name, Records(texts));
  }

  // Runs the program with the parameters; keys are fed one at a time, each
  // when the program waits for a key, and every screen it waited on is kept.
  int Run(const std::vector<std::string>& parameters, const std::vector<std::string>& keys = {}) {
    screens.clear();
    auto next = std::make_shared<size_t>(0);
    console::headless::OnKeyWait([this, keys, next] {
      screens.push_back(console::headless::Dump());
      if (onWait) onWait();
      if (*next < keys.size()) console::headless::Feed(keys[(*next)++]);
    });
    std::vector<std::string> words = {"LORVANE.EXE"};
    words.insert(words.end(), parameters.begin(), parameters.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    int code = driver::Main(static_cast<int>(argv.size()), argv.data());
    screens.push_back(console::headless::Dump());
    console::headless::OnKeyWait(nullptr);
    return code;
  }

  // Whether some screen the run showed (at a key wait or at its end) holds
  // text (UTF-8).
  bool Showed(const std::string& text) const {
    return std::any_of(screens.begin(), screens.end(),
                       [&](const std::string& s) { return s.find(text) != std::string::npos; });
  }
  bool ShowedCp437(const std::string& text) const { return Showed(console::Cp437ToUtf8(text)); }

  testing_support::TestFolder folder;
  std::vector<std::string> screens;
  // Looks at the screen at every key wait, before the next key is fed.
  std::function<void()> onWait;
};

// Row 1-25 of the current screen holding text, or 0.
inline int RowWith(const std::string& text) {
  for (int row = 1; row <= 25; ++row) {
    if (console::headless::Row(row).find(text) != std::string::npos) return row;
  }
  return 0;
}

}  // namespace driver_test
