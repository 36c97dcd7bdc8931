// The generated database the in-process benchmarks run on.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "database/database.h"

namespace bench_support {

// Makes folder (from the environment variable envVar, else fallback) the
// current folder and generates a database of `records` records there with
// bench/make_database.py (fixed seed) unless it already exists; the database
// becomes DatabaseFileName.
inline void PrepareGeneratedDatabase(const char* envVar, const char* fallback, long records) {
  namespace fs = std::filesystem;
  const char* dir = std::getenv(envVar);
  fs::path folder = dir != nullptr ? fs::path(dir) : fs::path(fallback);
  fs::create_directories(folder);
  fs::current_path(folder);
  std::string name = "TL" + std::to_string(records) + ".TLN";
  if (!fs::exists(name) || fs::file_size(name) != static_cast<uintmax_t>(records) * 77) {
    std::string script = fs::path(__FILE__).parent_path() / "make_database.py";
    std::string command = "python3 '" + script + "' " + name + " " + std::to_string(records);
    if (std::system(command.c_str()) != 0) std::exit(1);
  }
  database::SetDatabaseFileName(name);
}

// Opens DatabaseFileName afresh for a pass and counts its records.
inline void OpenGeneratedDatabase() {
  database::DatabaseState& db = database::State();
  if (db.DatabaseFile.IsOpen()) db.DatabaseFile.Close();
  db.DatabaseFile.Assign(db.DatabaseFileName);
  if (db.DatabaseFile.Reset(database::kRecordSize) != 0) std::exit(1);
  database::CountRecords();
}

}  // namespace bench_support
