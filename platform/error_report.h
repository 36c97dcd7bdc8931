// Explaining errors and ending the run.
#pragma once

#include <string>

namespace platform {

// Operation words named by the error report.
inline constexpr const char* kOpOpen = "open";
inline constexpr const char* kOpClose = "close";
inline constexpr const char* kOpCreate = "create";
inline constexpr const char* kOpErase = "erase";
inline constexpr const char* kOpRead = "read";
inline constexpr const char* kOpRename = "rename";
inline constexpr const char* kOpReopen = "re-open";
inline constexpr const char* kOpTemporarilyErase = "temporarily erase";
inline constexpr const char* kOpRewrite = "rewrite";
inline constexpr const char* kOpAppend = "append";
inline constexpr const char* kOpOverwrite = "overwrite";
inline constexpr const char* kOpWrite = "write";

// Writes the report of a failed file operation on the screen (the
// operation, the file, the text of the code), waits for a key and ends the
// run with code & 0xFF as exit code. A file error is the end of the run.
// REQUIRES: code != 0 (a code whose low byte is 0 ends with 255: the caller
// saw a failure, and the exit code must not say the run went well).
[[noreturn]] void ReportIOError(const std::string& fileName, const std::string& operation,
                                int code);
// The test after a file operation: returns at once when code is 0, and
// otherwise reports it through ReportIOError, which ends the run.
void EndRunOnIOError(const std::string& fileName, const std::string& operation, int code);

// Run-time error codes the fault handler reports.
inline constexpr int kRunTimeDivisionByZero = 200;
inline constexpr int kRunTimeRangeCheck = 201;
inline constexpr int kRunTimeStackOverflow = 202;
inline constexpr int kRunTimeHeapOverflow = 203;
inline constexpr int kRunTimeProtectionFault = 216;
// An exception nothing in the program handled; outside the table, so it is
// explained as "Error interpretation unknown".
inline constexpr int kRunTimeUnhandledException = 217;

// The run-time error code for the exception being handled (call it in a
// catch block): an exhausted heap is 203, an index or a length out of range
// 201, any other exception 217.
int RunTimeErrorOfCurrentException();

// Installs the fault handlers (division by zero, stack overflow, invalid
// memory access, memory exhausted, an exception that ends the program
// through std::terminate) that explain the fault on the screen, restore the
// terminal and end the process with the run-time error code. An abort gives
// the terminal back before it goes on.
void InstallRunTimeErrorReport();

// Writes the run-time error lines for code ("Error number ", code,
// " interpretation: ", text). Used by the handlers and by the entry point
// when the run ends through an exhausted heap.
void WriteRunTimeError(int code);

}  // namespace platform
