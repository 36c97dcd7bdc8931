#include "driver/print_run.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/screen.h"
#include "console/text.h"
#include "database/database.h"
#include "driver/driver_state.h"
#include "driver/random_pick.h"
#include "driver/run_options.h"
#include "driver/selection.h"
#include "driver/tagline_block.h"
#include "platform/dos_name.h"
#include "platform/error_report.h"
#include "platform/exit.h"
#include "platform/host_file.h"
#include "platform/text_file.h"

namespace driver {

namespace {

constexpr size_t kLongNameMax = 255;

bool StartsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

std::string CurrentFolderName() {
  std::string folder = platform::CurrentFolder();
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

[[noreturn]] void StopWithoutFile(const std::string& what, const std::string& name) {
  console::WriteLn("Can't find the " + what + " \"" + name + "\" (in " + CurrentFolderName() + ").");
  console::WriteLn("Run Lorvane once without -PRINT to set it up.");
  platform::EndProgram(1);
}

// The screen's rows as UTF-8, without the blank rows around them and with
// runs of blank rows between them made one. A row filled to its last column
// goes on in the next one: a long notice wrapped on the screen is one line.
std::string ScreenText() {
  std::vector<std::string> rows;
  bool wrapped = false;
  for (int row = 1; row <= console::kRows; ++row) {
    std::string text;
    for (int column = 1; column <= console::kColumns; ++column) {
      text += static_cast<char>(console::Screen().Char(column, row));
    }
    bool full = text.back() != ' ';
    console::RightTrim(text);
    std::string shown = console::Cp437ToUtf8(text);
    if (wrapped) {
      rows.back() += shown;
    } else if (!text.empty() || (!rows.empty() && !rows.back().empty())) {
      rows.push_back(shown);
    }
    wrapped = full && !rows.empty();
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string out;
  for (const std::string& row : rows) out += row + "\n";
  return out;
}

void WriteToStandardError(const std::string& text) {
  platform::WriteFully(STDERR_FILENO, text.data(), text.size());  // nowhere left to report a failure
}

}  // namespace

bool AsksForPrint(const Parameters& parameters) {
  for (const std::string& parameter : parameters) {
    std::string p = console::UpCaseText(parameter);
    if (p == "-PRINT" || p == "--PRINT") return true;
  }
  return false;
}

// Every "-C:" file is read at once by the pre-scan, and LORVANE.CFG when
// there is none; an invalid value is left to the pre-scan's notice.
void CheckPrintConfiguration(const Parameters& parameters) {
  bool named = false;
  for (const std::string& parameter : parameters) {
    std::string p = console::UpCaseText(parameter);
    if (!StartsWith(p, "-C:")) continue;
    std::string value;
    if (!TakeFileValue(p, kLongNameMax, value)) return;
    if (!console::FileExists(value)) StopWithoutFile("configuration file", value);
    named = true;
  }
  if (!named && !console::FileExists("LORVANE.CFG")) StopWithoutFile("configuration file", "LORVANE.CFG");
}

void PrintRun() {
  database::DatabaseState& db = database::State();
  if (!console::FileExists(db.DatabaseFileName)) StopWithoutFile("tagline database", db.DatabaseFileName);
  database::OpenDatabase();
  database::CountRecords();
  const std::string chosenTagline = RandomPick();
  CloseDatabase();
  console::ClrScr();  // a failure from here on is reported without the draw's notices
  CountTaglinesForBlock();
  platform::TextFile out;
  platform::EndRunOnIOError("standard output", platform::kOpCreate, out.RewriteStandardOutput());
  WriteExportBlock(out, chosenTagline);
  platform::EndRunOnIOError(out.Name(), platform::kOpClose, out.Close());
  State().BlockPrinted = true;
  platform::EndProgram(0);
}

int FinishPrintRun(int code) {
  if (State().BlockPrinted) return code;
  std::string text = ScreenText();
  WriteToStandardError(text.empty() ? "Lorvane ended without printing a tagline.\n" : text);
  return code != 0 ? code : 1;
}

}  // namespace driver
