// DOS error codes as the rest of the program sees them, the mapping from
// host errno values, and the texts the error reports give them.
#pragma once

#include <string>

namespace platform {

inline constexpr int kDosOk = 0;
inline constexpr int kDosFileNotFound = 2;
inline constexpr int kDosPathNotFound = 3;
inline constexpr int kDosTooManyOpenFiles = 4;
inline constexpr int kDosAccessDenied = 5;
inline constexpr int kDosInvalidHandle = 6;
inline constexpr int kDosNotEnoughMemory = 8;
inline constexpr int kDosInvalidFormat = 11;
inline constexpr int kDosInvalidAccessCode = 12;
inline constexpr int kDosCannotRemoveCurrentFolder = 16;
inline constexpr int kDosRenameAcrossDrives = 17;
inline constexpr int kDosNoMoreFiles = 18;
// Another run holds the file, and waiting for it gave up.
inline constexpr int kDosLockViolation = 33;
inline constexpr int kDosReadError = 100;   // also: read past the end of a file
inline constexpr int kDosWriteError = 101;  // also: disk full
inline constexpr int kDosFileNotAssigned = 102;
inline constexpr int kDosFileNotOpen = 103;
inline constexpr int kDosNotOpenForInput = 104;
inline constexpr int kDosNotOpenForOutput = 105;
inline constexpr int kDosWriteProtected = 150;
inline constexpr int kDosDriveNotReady = 152;
inline constexpr int kDosHardwareFailure = 162;

// REQUIRES: hostErrno != 0. Codes without a DOS counterpart map to the
// nearest one (ENOSPC and EFBIG to 101, EISDIR to 5, ...).
int DosErrorFromErrno(int hostErrno);

// The texts of DOS error codes, one table for both reports: the I/O error
// report's text (empty for codes outside its table), and the run-time error
// report's ("Error interpretation unknown" for codes outside its table).
std::string DosErrorText(int code);
std::string RunTimeErrorText(int code);

}  // namespace platform
