/*
 * Turns a host errno into a DOS error code, and a DOS error code into report text. The two halves
 * meet only in the code numbers: DosErrorFromErrno picks a code through a switch, while
 * DosErrorText and RunTimeErrorText look a code up through TextFor in one constant table,
 * differing in the report bit they pass and in what they return when no row fits. Nothing here
 * keeps state, so the calls need no order.
 */
#include "platform/dos_error.h"

#include <cerrno>

namespace platform {

// Several errno values fold into one code, so the result cannot be mapped back; a value not
// listed, 0 included, becomes kDosHardwareFailure.
int DosErrorFromErrno(int hostErrno) {
  switch (hostErrno) {
    // The host also reports ENOENT when a folder within the path is missing, so that case gives 2
    // and not 3.
    case ENOENT:
      return kDosFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kDosPathNotFound;
    case EMFILE:
    case ENFILE:
      return kDosTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
    case ETXTBSY:
    case EBUSY:
      return kDosAccessDenied;
    case EBADF:
      return kDosInvalidHandle;
    case ENOMEM:
      return kDosNotEnoughMemory;
    case EXDEV:
      return kDosRenameAcrossDrives;
    // A used-up quota or a file past the size limit counts as a failed write, just like a full
    // disk.
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return kDosWriteError;
    case EROFS:
      return kDosWriteProtected;
    case ENXIO:
    case ENODEV:
      return kDosDriveNotReady;
    default:
      return kDosHardwareFailure;
  }
}

namespace {

// The two reports share most of their texts. The I/O error report alone
// knows 8, 10 and 11 and the short text for 155; the run-time error report
// alone knows 1, the codes from 200 on and the long text for 155.
enum Reports : unsigned { kIoReport = 1, kRunTimeReport = 2, kBothReports = 3 };

// A code may have several rows as long as their report bits do not overlap; otherwise the earlier
// row hides the later one for the shared report.
struct ErrorText {
  int code;
  Reports reports;
  const char* text;
};

constexpr ErrorText kErrorTexts[] = {
    {1, kRunTimeReport, "Invalid DOS function code"},
    {2, kBothReports, "File not found"},
    {3, kBothReports, "Path not found"},
    {4, kBothReports, "Too many open files"},
    {5, kBothReports, "File access denied"},
    {6, kBothReports, "Invalid file handle"},
    {8, kIoReport, "Not enough memory"},
    {10, kIoReport, "Invalid environment"},
    {11, kIoReport, "Invalid format"},
    {12, kBothReports, "Invalid file access code"},
    {15, kBothReports, "Invalid drive number"},
    {16, kBothReports, "Cannot remove current directory"},
    {17, kBothReports, "Cannot rename across drives"},
    {18, kBothReports, "No more files"},
    {100, kBothReports, "Disk read error"},
    {101, kBothReports, "Disk write error"},
    {102, kBothReports, "File not assigned"},
    {103, kBothReports, "File not open"},
    {104, kBothReports, "File not open for input"},
    {105, kBothReports, "File not open for output"},
    {106, kBothReports, "Invalid numeric format"},
    {150, kBothReports, "Disk is write-protected"},
    {151, kBothReports, "Unknown unit"},
    {152, kBothReports, "Drive not ready"},
    {153, kBothReports, "Unknown command"},
    {154, kBothReports, "CRC error in data"},
    {155, kIoReport, "Bad drive request"},
    {155, kRunTimeReport, "Bad drive request structure length"},
    {156, kBothReports, "Disk seek error"},
    {157, kBothReports, "Unknown media type"},
    {158, kBothReports, "Sector not found"},
    {159, kBothReports, "Printer out of paper"},
    {160, kBothReports, "Device write fault"},
    {161, kBothReports, "Device read fault"},
    {162, kBothReports, "Hardware failure"},
    {200, kRunTimeReport, "Division by zero"},
    {201, kRunTimeReport, "Range check error"},
    {202, kRunTimeReport, "Stack overflow error"},
    {203, kRunTimeReport, "Heap overflow error"},
    {204, kRunTimeReport, "Invalid pointer operation"},
    {205, kRunTimeReport, "Floating point overflow"},
    {206, kRunTimeReport, "Floating point underflow"},
    {207, kRunTimeReport, "Invalid floating point opertion"},
    {208, kRunTimeReport, "Overlay manager not installed"},
    {209, kRunTimeReport, "Overlay file read error"},
    {210, kRunTimeReport, "Object not initialized"},
    {211, kRunTimeReport, "Call to abstract method"},
    {212, kRunTimeReport, "Stream registration error"},
    {213, kRunTimeReport, "Collection index out of range"},
    {214, kRunTimeReport, "Collection overflow error"},
    {215, kRunTimeReport, "Arithmetic overflow error"},
    {216, kRunTimeReport, "General protection fault"},
};

// For 155 and kRunTimeReport the first 155 row is passed over, since 1 & 2 is 0, and the second
// matches; nullptr leaves the fallback to the caller.
const char* TextFor(Reports report, int code) {
  for (const ErrorText& entry : kErrorTexts) {
    if (entry.code == code && (entry.reports & report) != 0) return entry.text;
  }
  return nullptr;
}

}  // namespace

// The null check is needed because a std::string must not be built from a null pointer; code 0 has
// no row and gives the empty string.
std::string DosErrorText(int code) {
  const char* text = TextFor(kIoReport, code);
  return text != nullptr ? text : "";
}

std::string RunTimeErrorText(int code) {
  const char* text = TextFor(kRunTimeReport, code);
  return text != nullptr ? text : "Error interpretation unknown";
}

}  // namespace platform
