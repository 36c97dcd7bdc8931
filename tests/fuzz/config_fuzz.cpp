// The configuration file as outside input: the record's decode and encode on
// any 1612 bytes, and the start-up load on a file holding any bytes at all.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "config/config_record.h"
#include "config/configuration.h"
#include "console/headless.h"
#include "platform/exit.h"

namespace {

void CheckRoundTrip(const uint8_t* data, size_t size) {
  config::ConfigBytes bytes{};
  for (size_t i = 0; i < size && i < bytes.size(); ++i) bytes[i] = data[i];
  config::ConfigBytes once = config::EncodeConfig(config::DecodeConfig(bytes));
  config::ConfigBytes twice = config::EncodeConfig(config::DecodeConfig(once));
  if (once != twice) abort();
}

const std::string& FuzzFolder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/lorvane-config-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) abort();
    return std::string(pattern);
  }();
  return folder;
}

void LoadFrom(const uint8_t* data, size_t size) {
  FuzzFolder();
  FILE* file = fopen("FUZZ.CFG", "wb");
  if (file == nullptr) abort();
  if (size > 0 && fwrite(data, 1, size, file) != size) abort();
  fclose(file);
  console::headless::Start();
  console::headless::Feed(std::string(8, '\x1b'));  // notices and the menu wait for keys
  config::State().ConfigFileName = "FUZZ.CFG";
  try {
    config::LoadConfiguration();
  } catch (const platform::ProgramExit&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckRoundTrip(data, size);
  LoadFrom(data, size);
  return 0;
}
