// The bytes of the files the end-to-end tests prepare: a configuration and
// tagline databases, made with the program's own encoders.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "config/config_record.h"
#include "tests/support/test_folder.h"

namespace testing_support {

// The default configuration with the opening screen off (so a run starts at
// once), changed further by adjust.
std::string ConfigFileBytes(const std::function<void(config::ConfigRecord&)>& adjust = {});

// One 77-byte record holding text, live or marked deleted.
std::string RecordFileBytes(const std::string& text, uint8_t deleted = 0);
// A database of live records holding the texts in order.
std::string DatabaseFileBytes(const std::vector<std::string>& texts);
// The texts of every record of a database file.
std::vector<std::string> DatabaseTexts(const std::string& fileBytes);

// Closes the database in use when it is open and clears the pending I/O
// result, so each test starts without the last one's file.
void CloseDatabaseInUse();
// Opens database::State().DatabaseFileName as the database in use, as
// OpenDatabase would but without the format test, and counts its records.
void OpenDatabaseInUse();
// Writes bytes as the file name in folder and opens it so.
void OpenDatabaseInUse(const TestFolder& folder, const std::string& bytes,
                       const std::string& name);

}  // namespace testing_support
