// Loading the configuration at start-up: the format checks with their
// notices, reading the record, and handing its video settings to the console.
#include "config/configuration.h"

#include "config/config_menu.h"
#include "config/config_notices.h"
#include "console/colours.h"
#include "console/console.h"
#include "platform/error_report.h"
#include "platform/multitasker.h"
#include "platform/record_file.h"

namespace config {

namespace {

constexpr size_t kStoredVersionTextMax = 72;

bool IsOlderFormat(uint8_t version) { return version >= 1 && version <= 5; }
bool IsNewerFormat(uint8_t version) { return version > kConfigVersion; }

}  // namespace

ConfigState& State() {
  static ConfigState state;
  return state;
}

void LoadConfiguration() {
  const std::string& name = State().ConfigFileName;
  platform::RecordFile file;
  file.Assign(name);
  // Read-only: a configuration file the user protected still loads.
  if (file.Reset(1, platform::OpenMode::ReadOnly) != 0) {
    ReadConfigRecord();
    return;
  }
  int64_t size = file.FileSize();
  uint8_t version = 0;
  file.Read(&version);  // an empty file fails here; the close reports it
  platform::EndRunOnIOError(name, platform::kOpClose, file.Close());
  // The version decides before the size: an old file always gets the
  // upgrade notice, a newer one the incompatible notice.
  if (IsOlderFormat(version)) ShowUpgradeNotice();
  if (IsNewerFormat(version) || size != kConfigSize) {
    ShowIncompatibleNotice(ReadStoredVersionText());
  }
  ReadConfigRecord();
}

void ReadConfigRecord() {
  const std::string& name = State().ConfigFileName;
  platform::RecordFile file;
  file.Assign(name);
  if (file.Reset(kConfigSize, platform::OpenMode::ReadOnly) != 0) {
    ConfigMenu(true);
    return;
  }
  ConfigBytes bytes{};
  file.Read(bytes.data());  // a short file fails here; the close reports it
  platform::EndRunOnIOError(name, platform::kOpClose, file.Close());
  Config() = DecodeConfig(bytes);
  ApplyVideoSettings();
}

std::string ReadStoredVersionText() {
  const std::string& name = State().ConfigFileName;
  platform::RecordFile file;
  file.Assign(name);
  platform::EndRunOnIOError(name, platform::kOpOpen, file.Reset(1, platform::OpenMode::ReadOnly));
  platform::EndRunOnIOError(name, platform::kOpRead, file.Seek(kVersionTextOffset));
  std::string text;
  uint8_t length = 0;
  if (!file.Eof()) file.Read(&length);
  // A file that ends early gives the characters it holds.
  for (int i = 0; i < length && !file.Eof(); ++i) {
    uint8_t c = 0;
    file.Read(&c);
    if (text.size() < kStoredVersionTextMax) text += static_cast<char>(c);
  }
  platform::EndRunOnIOError(name, platform::kOpClose, file.Close());
  return text;
}

// ConfigRecord.CheckSnow stays in the file and the menu; a terminal has no
// retrace to wait for.
void ApplyVideoSettings() {
  console::SetDirectVideo(Config().DirectVideo && !platform::MultitaskerPresent());
  ApplyMonochromeSetting();
}

void ApplyMonochromeSetting() { console::SetMonochrome(Config().Monochrome); }

}  // namespace config
