// Shared set-up of the configuration tests: a fresh folder, the headless
// console, and the configuration state back at its start-up values.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

#include "config/config_record.h"
#include "config/configuration.h"
#include "console/choose.h"
#include "console/headless.h"
#include "database/database.h"
#include "platform/multitasker.h"
#include "platform/multitasker_test_seam.h"
#include "tests/support/run_fixture.h"
#include "tests/support/test_folder.h"

namespace config::testing {

class ConfigTest : public testing_support::RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    database::State().DatabaseFileName = "LORVANE.TLN";
  }

  void WriteConfig(const ConfigRecord& record, const std::string& name = "LORVANE.CFG") {
    folder.WriteFile(name, FileBytes(record));
  }
  ConfigRecord StoredConfig(const std::string& name = "LORVANE.CFG") {
    std::string bytes = folder.ReadFile(name);
    EXPECT_EQ(bytes.size(), static_cast<size_t>(kConfigSize));
    ConfigBytes raw{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), raw.size()), raw.begin());
    return DecodeConfig(raw);
  }
  static std::string FileBytes(const ConfigRecord& record) {
    ConfigBytes bytes = EncodeConfig(record);
    return std::string(bytes.begin(), bytes.end());
  }

  testing_support::TestFolder folder;
};

// Keys: n times Down, then Enter (the menus open on their first line).
inline std::string Pick(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += console::headless::Key(console::kDown);
  return keys + console::kEnter;
}
inline std::string Backspaces(size_t n) { return std::string(n, console::kBackspace); }
inline const std::string kEnterKey(1, console::kEnter);
inline const std::string kEscKey(1, console::kEscape);

// Row 1-25 holding text, or 0.
inline int RowWith(const std::string& text) {
  for (int row = 1; row <= 25; ++row) {
    if (console::headless::Row(row).find(text) != std::string::npos) return row;
  }
  return 0;
}
inline bool ScreenShows(const std::string& text) { return RowWith(text) != 0; }
// Column 1-80 of text on row, or 0.
inline int ColumnOf(const std::string& text, int row) {
  size_t at = console::headless::Row(row).find(text);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

// Runs body in a child process and returns its exit status: the code the
// run ended with, 0 when body returned, 255 when body failed. Runs as an
// unprivileged user when asked (so file permissions hold for root too),
// with the file size limited when fileSizeLimit > 0.
inline int RunInChild(const std::function<bool()>& body, bool unprivileged,
                      long fileSizeLimit = 0) {
  constexpr uid_t kNobody = 65534;
  pid_t pid = fork();
  if (pid == 0) {
    if (unprivileged && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
      _exit(254);
    }
    if (fileSizeLimit > 0) {
      signal(SIGXFSZ, SIG_IGN);
      rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    bool ok = false;
    std::optional<int> code = testing_support::ExitCodeOf([&] { ok = body(); });
    _exit(code ? *code : ok ? 0 : 255);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace config::testing
