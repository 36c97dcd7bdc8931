// The report of a failed file operation, and the words of the run-time
// error report. A file error always ends the run; there is no retry.
#include "platform/error_report.h"

#include <algorithm>
#include <array>
#include <utility>

#include "console/choose.h"
#include "console/console.h"
#include "console/screen.h"
#include "platform/dos_error.h"
#include "platform/exit.h"

namespace platform {

namespace {

// Kept apart from the I/O table: it knows 1 and the codes from 200 on, and
// gives 155 its long text.
constexpr std::array<std::pair<int, const char*>, 48> kRunTimeTexts = {{
    {1, "Invalid DOS function code"},
    {2, "File not found"},
    {3, "Path not found"},
    {4, "Too many open files"},
    {5, "File access denied"},
    {6, "Invalid file handle"},
    {12, "Invalid file access code"},
    {15, "Invalid drive number"},
    {16, "Cannot remove current directory"},
    {17, "Cannot rename across drives"},
    {18, "No more files"},
    {100, "Disk read error"},
    {101, "Disk write error"},
    {102, "File not assigned"},
    {103, "File not open"},
    {104, "File not open for input"},
    {105, "File not open for output"},
    {106, "Invalid numeric format"},
    {150, "Disk is write-protected"},
    {151, "Unknown unit"},
    {152, "Drive not ready"},
    {153, "Unknown command"},
    {154, "CRC error in data"},
    {155, "Bad drive request structure length"},
    {156, "Disk seek error"},
    {157, "Unknown media type"},
    {158, "Sector not found"},
    {159, "Printer out of paper"},
    {160, "Device write fault"},
    {161, "Device read fault"},
    {162, "Hardware failure"},
    {200, "Division by zero"},
    {201, "Range check error"},
    {202, "Stack overflow error"},
    {203, "Heap overflow error"},
    {204, "Invalid pointer operation"},
    {205, "Floating point overflow"},
    {206, "Floating point underflow"},
    {207, "Invalid floating point opertion"},
    {208, "Overlay manager not installed"},
    {209, "Overlay file read error"},
    {210, "Object not initialized"},
    {211, "Call to abstract method"},
    {212, "Stream registration error"},
    {213, "Collection index out of range"},
    {214, "Collection overflow error"},
    {215, "Arithmetic overflow error"},
    {216, "General protection fault"},
}};

// A code whose low byte is 0 is still an error; ending with 0 would tell the
// caller that the run went well.
constexpr int kExitForZeroLowByte = 255;

}  // namespace

void ReportIOError(const std::string& fileName, const std::string& operation, int code) {
  if (code == 0) return;
  int dosCode = code & 0xFF;
  console::TextColor(console::kLightGreen);
  console::WriteLn();
  console::Write("I discovered the below error while trying to " + operation + " " + fileName + ":");
  console::WriteLn();
  console::WriteLn();
  console::TextColor(console::kWhite);
  console::Write(DosErrorText(dosCode));
  console::WriteLn();
  console::WriteLn();
  console::PressAKey();
  EndProgram(dosCode != 0 ? dosCode : kExitForZeroLowByte);
}


std::string RunTimeErrorText(int code) {
  auto found = std::find_if(kRunTimeTexts.begin(), kRunTimeTexts.end(),
                            [code](const auto& entry) { return entry.first == code; });
  return found != kRunTimeTexts.end() ? found->second : "Error interpretation unknown";
}

void WriteRunTimeError(int code) {
  console::TextColor(console::kYellow);
  console::WriteLn();
  console::WriteLn();
  console::Write("Error number ");
  console::TextColor(console::kLightCyan);
  console::WriteNumber(code);
  console::TextColor(console::kYellow);
  console::Write(" interpretation: ");
  console::TextColor(console::kWhite);
  console::Write(RunTimeErrorText(code));
  console::WriteLn();
  console::TextColor(console::kLightGrey);
}

}  // namespace platform
