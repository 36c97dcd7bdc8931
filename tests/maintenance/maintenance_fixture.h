// Shared set-up of the maintenance tests: a fresh folder that is the current
// folder, the headless console, the default configuration, and a database
// built from a few records and opened as the program keeps it open.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "config/config_record.h"
#include "config/configuration.h"
#include "console/choose.h"
#include "console/headless.h"
#include "database/database.h"
#include "database/tagline_record.h"
#include "maintenance/checkpoint.h"
#include "maintenance/disk_space.h"
#include "maintenance/maintenance.h"
#include "platform/io_result.h"
#include "tests/support/fixture_files.h"
#include "tests/support/test_folder.h"

namespace maintenance_test {

inline std::string Stored(const database::TaglineRecord& record) {
  database::RecordBytes bytes = database::EncodeRecord(record);
  return std::string(bytes.begin(), bytes.end());
}

// A record as the program stores it; deleted is the raw Deleted byte.
inline std::string Live(const std::string& text) { return Stored(database::NewRecord(text)); }
inline std::string Deleted(const std::string& text, uint8_t deleted = 1) {
  database::TaglineRecord record = database::NewRecord(text);
  record.Deleted = deleted;
  return Stored(record);
}
// A record whose text was changed behind the program's back.
inline std::string Corrupted(const std::string& text, uint8_t deleted = 0) {
  database::TaglineRecord record = database::NewRecord(text);
  record.Checksum ^= 0x5A5A;
  record.Deleted = deleted;
  return Stored(record);
}

inline std::string Join(const std::vector<std::string>& records) {
  std::string bytes;
  for (const std::string& record : records) bytes += record;
  return bytes;
}

inline std::vector<database::TaglineRecord> Records(const std::string& file) {
  std::vector<database::TaglineRecord> records;
  for (size_t at = 0; at + database::kRecordSize <= file.size(); at += database::kRecordSize) {
    database::RecordBytes bytes{};
    std::copy(file.begin() + at, file.begin() + at + database::kRecordSize, bytes.begin());
    records.push_back(database::DecodeRecord(bytes));
  }
  return records;
}

inline std::vector<std::string> Texts(const std::string& file) {
  std::vector<std::string> texts;
  for (const database::TaglineRecord& record : Records(file)) texts.push_back(record.Text);
  return texts;
}

// Runs body in a forked child with writes limited to limitBytes per file
// (-1: no limit), and returns the child's exit code: the run's exit code
// when body ended the run, 0 when it returned, 250 when it threw something
// else, 128 + n when signal n killed it.
inline int ExitCodeInChild(const std::function<void()>& body, int64_t limitBytes = -1) {
  fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    if (limitBytes >= 0) {
      struct rlimit limit = {static_cast<rlim_t>(limitBytes), static_cast<rlim_t>(limitBytes)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    int code = 250;
    try {
      code = testing_support::ExitCodeOf(body).value_or(0);
    } catch (...) {
    }
    _exit(code);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class MaintenanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    console::headless::Start();
    config::State().Record = config::DefaultConfig();
    console::MenuCursor = 0;
    maintenance::SetDiskFreeQuery(nullptr);
    maintenance::SetCheckpointHook(nullptr);
    CloseDatabase();
    database::State().RecordBuffer = database::TaglineRecord{};
    database::SetDatabaseFileName("LORVANE.TLN");
  }
  void TearDown() override {
    maintenance::SetDiskFreeQuery(nullptr);
    maintenance::SetCheckpointHook(nullptr);
    CloseDatabase();
  }

  static void CloseDatabase() { testing_support::CloseDatabaseInUse(); }

  // Writes the database file and opens it.
  void UseDatabase(const std::vector<std::string>& records, const std::string& name = "LORVANE.TLN") {
    folder_.WriteFile(name, Join(records));
    database::SetDatabaseFileName(name);
    OpenDatabaseFile();
  }

  static void OpenDatabaseFile() { testing_support::OpenDatabaseInUse(); }

  std::string DatabaseBytes(const std::string& name = "LORVANE.TLN") const {
    return folder_.ReadFile(name);
  }

  // The sorter as shipped beside the program.
  void StageSorter() const {
    std::filesystem::copy_file(std::string(LORVANE_DIST_DIR) + "/LORVANE.OVR",
                               std::filesystem::path(folder_.Path()) / "LORVANE.OVR");
  }

  static std::string Screen() { return console::headless::Dump(); }

  testing_support::TestFolder folder_;
};

}  // namespace maintenance_test
