// The configuration file as outside input: the record's decode and encode on
// any 1612 bytes, and the start-up load on a file holding any bytes at all.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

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

// The file lives in a folder of its own; the current folder is left alone
// so that libFuzzer finds its corpus.
const std::string& FuzzFileName() {
  static const std::string name = [] {
    char pattern[] = "/tmp/lorvane-config-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) abort();
    static std::string folder = pattern;
    atexit([] {
      remove((folder + "/FUZZ.CFG").c_str());
      remove(folder.c_str());
    });
    return folder + "/FUZZ.CFG";
  }();
  return name;
}

void LoadFrom(const uint8_t* data, size_t size) {
  const std::string& name = FuzzFileName();
  FILE* file = fopen(name.c_str(), "wb");
  if (file == nullptr) abort();
  if (size > 0 && fwrite(data, 1, size, file) != size) abort();
  fclose(file);
  console::headless::Start();
  console::headless::Feed(std::string(8, '\x1b'));  // notices and the menu wait for keys
  config::State().ConfigFileName = name;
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
