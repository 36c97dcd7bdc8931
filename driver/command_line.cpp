#include "driver/command_line.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "config/configuration.h"
#include "console/text.h"
#include "database/database.h"
#include "driver/help.h"
#include "driver/message_file.h"
#include "driver/notices.h"
#include "driver/run_options.h"
#include "driver/settings.h"
#include "platform/exit.h"
#include "platform/run_charset.h"

namespace driver {

namespace {

constexpr size_t kValueStart = 3;  // after "-C:", "-T:", "-S:"
constexpr size_t kLongNameMax = 255;
constexpr const char* kCharsetSwitch = "-CHARSET:";
constexpr const char* kInvalidCharset = " is an invalid character set!  Use UTF8 or CP437.";

bool StartsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

bool IsHelpSwitch(const std::string& p) {
  return p == "?" || p == "/?" || p == "-?" || p == "-HELP";
}

std::string FileValueOrStop(const std::string& parameter, size_t maxLength, const char* notice) {
  std::string value;
  if (!TakeFileValue(parameter, maxLength, value)) ShowInvalidName(value, notice);
  return value;
}

void ReadConfigNamed(const std::string& parameter) {
  config::State().ConfigFileName = FileValueOrStop(parameter, kLongNameMax, kInvalidFileName);
  config::ReadConfigRecord();
  ApplyMonochrome();
}

// The add switches take the next parameter as the message file, whatever it
// looks like; at the end of the line the name is empty (a file not found).
std::string TakeMessageName(const Parameters& parameters, size_t& i) {
  ++i;
  std::string name = i < parameters.size() ? console::UpCaseText(parameters[i]) : std::string();
  RunOptions& o = Options();
  o.MessageFileName = name;
  o.MessageFileGiven = true;
  return name;
}

void TakeSuggestSource(const std::string& name) {
  Options().SuggestSourceName = name;
  Options().SuggestSourceGiven = true;
}

// The add switches; false when the parameter is none of them (also when a
// message file was taken already).
bool TakeAddSwitch(const std::string& p, const Parameters& parameters, size_t& i) {
  RunOptions& o = Options();
  if (o.MessageFileGiven) return false;
  if (p == "-ADD1") RunFirstHalf(TakeMessageName(parameters, i));
  if (p == "-ADD2") {
    std::string name = TakeMessageName(parameters, i);
    TakeSuggestSource(name);
    RunSecondHalfChecks(name);
    return true;
  }
  if (p != "-ADD3") return false;
  std::string name = TakeMessageName(parameters, i);
  TakeSuggestSource(name);
  o.ByteCopy = true;
  OpenMessageForRewrite(name);
  return true;
}

// Only the -ADD row is not subject to the message file taken.
bool TakeFlagSwitch(const std::string& p) {
  RunOptions& o = Options();
  if (p == "-NOASK") o.NoAsk = true;
  else if (p == "-PRINT" || p == "--PRINT") o.PrintRun = true;
  else if (p == "-MONO") o.Mono = true;
  else if (p == "-CONFIG") o.ConfigRun = true;
  else if (p == "-NOSIG") o.NoSignature = true;
  else if (p == "-DUPE") o.DupeRun = true;
  else if (p == "-SORT") o.SortRun = true;
  else return false;
  if (p == "-MONO") ApplyMonochrome();
  return true;
}

// The charset of the text files written for other programs, for this run.
// A value that names none is refused like a bad file name: a mistyped
// switch would otherwise pass unnoticed until the letters came out wrong.
void TakeCharsetSwitch(const std::string& p) {
  std::string value = p.substr(std::string_view(kCharsetSwitch).size());
  std::optional<platform::TextCharset> charset = platform::CharsetNamed(value);
  if (!charset) ShowInvalidName(value, kInvalidCharset);
  platform::SetRunTextCharset(*charset);
}

void TakeValueSwitch(const std::string& p) {
  if (StartsWith(p, kCharsetSwitch)) {
    TakeCharsetSwitch(p);
  } else if (StartsWith(p, "-T:")) {
    std::string name = FileValueOrStop(p, database::kMaxDatabaseNameLength, kInvalidFileName);
    Options().DatabaseGiven = true;
    database::SetDatabaseFileName(name);
  } else if (StartsWith(p, "-S:")) {
    TakeSuggestSource(FileValueOrStop(p, kLongNameMax, kInvalidSuggestName));
  } else if (StartsWith(p, "-C:")) {
    ReadConfigNamed(p);
    TakeConfiguredDatabase();
  }
}

void TakeParameter(const Parameters& parameters, size_t& i) {
  std::string p = console::UpCaseText(parameters[i]);
  if (TakeFlagSwitch(p)) return;
  if (IsHelpSwitch(p)) {
    ShowHelp();
    platform::EndProgram(0);
  }
  if (TakeAddSwitch(p, parameters, i)) return;
  if (p == "-ADD") ShowObsoleteAddNotice();
  TakeValueSwitch(p);  // anything else is passed over without a word
}

}  // namespace

void TakeConfiguredDatabase() {
  if (Options().DatabaseGiven) return;
  database::DatabaseState& db = database::State();
  db.CurrentFileSlot = std::clamp(db.CurrentFileSlot, 0, database::kSlotCount - 1);
  database::SetDatabaseFileName(config::Config().TaglineFiles[db.CurrentFileSlot]);
}

bool TakeFileValue(const std::string& parameter, size_t maxLength, std::string& value) {
  value = parameter.substr(std::min(parameter.size(), kValueStart));
  if (value.empty()) return false;
  console::EnsureDot(value, maxLength);
  return console::IsValidFileName(value, maxLength);
}

void PreScanForAdd1(const Parameters& parameters) {
  for (const std::string& parameter : parameters) {
    if (console::UpCaseText(parameter).find("-ADD1") != std::string::npos) {
      Options().OpeningScreenAllowed = false;
    }
  }
}

void PreScanConfigNames(const Parameters& parameters) {
  config::State().ConfigFileName = "LORVANE.CFG";
  for (const std::string& parameter : parameters) {
    std::string p = console::UpCaseText(parameter);
    if (StartsWith(p, "-C:")) ReadConfigNamed(p);
  }
}

void MainPass(const Parameters& parameters) {
  for (size_t i = 0; i < parameters.size(); ++i) TakeParameter(parameters, i);
}

}  // namespace driver
