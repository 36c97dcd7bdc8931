// The report of a failed file operation, and the lines of the run-time
// error report. A file error always ends the run; there is no retry.
#include "platform/error_report.h"

#include "console/choose.h"
#include "console/console.h"
#include "console/screen.h"
#include "platform/dos_error.h"
#include "platform/exit.h"

namespace platform {

namespace {

// A code whose low byte is 0 is still an error; ending with 0 would tell the
// caller that the run went well.
constexpr int kExitForZeroLowByte = 255;

}  // namespace

void ReportIOError(const std::string& fileName, const std::string& operation, int code) {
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

void EndRunOnIOError(const std::string& fileName, const std::string& operation, int code) {
  if (code != 0) ReportIOError(fileName, operation, code);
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
