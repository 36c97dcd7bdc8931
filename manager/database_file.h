// Closing, reopening and checking the database in use, as the commands that
// switch or rebuild it need.
#pragma once

#include <string>

namespace manager {

// Opens DatabaseFileName as a file of 77-byte records; a failure is reported
// under operation and ends the run.
void ReopenDatabase(const std::string& operation);
// Closes the database; a failure is reported as "close".
void CloseDatabase();
// Window at tagline 1 and the record count from the file size.
void ResetWindow();
// After the configuration menu or the file choice: opens DatabaseFileName
// again (a failure reported as "read"), checks it, and redraws the browser
// at tagline 1.
void ReopenAndRedraw();

}  // namespace manager
