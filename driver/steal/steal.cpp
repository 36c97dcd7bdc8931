// Stealing: the offer when the file of exported messages exists, the scan of
// its lines, the count of what was stolen and the offer to delete the file.
// The file itself is only read; it is erased only when the user says so.
#include "driver/steal/steal.h"

#include <algorithm>
#include <string>

#include "config/configuration.h"
#include "console/choose.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/screen.h"
#include "console/writers.h"
#include "database/database.h"
#include "database/database_use.h"
#include "driver/steal/steal_candidate.h"
#include "driver/steal/steal_prompt.h"
#include "platform/dos_error.h"
#include "platform/error_report.h"
#include "platform/file_ops.h"
#include "platform/io_result.h"
#include "platform/text_file.h"

namespace driver {

namespace {

constexpr int kPromptRows = 4;  // the empty line, the notice, a blank line, the choice
constexpr char kMarker = static_cast<char>(254);

bool AskYesNo(const std::string& question) {
  console::TextColor(console::Role::Prompt);
  console::Write(question);
  return console::ChooseTwo("Yes", "No", config::Config().SpotlightSpeed,
                            console::Choice::First) == console::Choice::First;
}

// Whether the file opens; it is closed again at once.
bool StealFileFound(platform::TextFile& file) {
  if (file.Reset() != 0) return false;
  platform::EndRunOnIOError(file.Name(), platform::kOpClose, file.Close());
  return true;
}

// A device or a FIFO named as the steal file could be read for ever; it is
// refused before anything is read from it.
void RefuseStealFile(const std::string& name) {
  console::WriteLn();
  console::WriteBullet(name + " is not a regular file; no taglines are stolen from it.",
                       console::Role::Bullet, console::Role::Notice);
  console::WriteLn();
}

bool OfferToSteal() {
  console::WriteLn();
  console::WriteBullet("Found new taglines to steal.", console::Role::Bullet,
                       console::Role::Notice);
  console::WriteLn();
  console::WriteLn();
  bool accepted = AskYesNo("Steal taglines: ");
  int row = std::max(1, console::WhereY() - kPromptRows);
  console::ClearBelow(row);
  console::GotoXY(1, row);
  console::ShowCursor();
  return accepted;
}

void ClearToBaseRow() {
  console::ClearBelow(StealingState().BaseRow);
  console::GotoXY(1, StealingState().BaseRow);
}

// The end of the file; a read that failed is reported for the steal file.
bool AtEnd(platform::TextFile& file) {
  bool atEnd = file.Eof();
  platform::EndRunOnIOError(file.Name(), platform::kOpRead, platform::IOResult());
  return atEnd;
}

void ScanLines(platform::TextFile& file) {
  const StealState& s = StealingState();
  while (!s.StealQuit && !AtEnd(file)) {
    ClearToBaseRow();
    std::string line = file.ReadLine(kStealLineLength);
    platform::EndRunOnIOError(file.Name(), platform::kOpRead, platform::IOResult());
    std::string candidate = ExtractCandidate(line);
    if (!candidate.empty()) SavePrompt(std::move(candidate));
  }
}

void WriteStolenCount(int32_t count) {
  if (count == 0) return;
  console::WriteLn();
  console::TextColor(console::Role::ShadedBullet);
  console::Write(kMarker);
  console::Write(' ');
  console::TextColor(console::Role::Value);
  console::WriteNumber(count);
  console::TextColor(console::Role::ShadedNotice);
  console::WriteLn(count == 1 ? " tagline stolen." : " taglines stolen.");
}

void OfferToDelete(platform::TextFile& file) {
  console::HideCursor();
  if (AskYesNo("Delete this stolen taglines file: ")) {
    // A file someone else removed meanwhile is as good as erased; failing the
    // run over it would leave the message without its tagline.
    int code = platform::EraseFile(file.Name());
    if (code != platform::kDosFileNotFound) platform::EndRunOnIOError(file.Name(), platform::kOpErase, code);
  }
  console::ShowCursor();
}

void Scan(platform::TextFile& file) {
  StealState& s = StealingState();
  platform::EndRunOnIOError(file.Name(), platform::kOpOpen, file.Reset());
  database::SeekRecord(database::CountRecords());
  s.StolenCount = 0;
  s.BaseRow = std::max(1, console::WhereY() - 1);
  s.LastPromptRow = s.BaseRow;
  ScanLines(file);
  ClearToBaseRow();
  if (!s.StealQuit) {
    console::WriteLn();
    console::WriteLn();
    console::WriteLn();
  }
  if (!s.AlwaysYes) WriteStolenCount(s.StolenCount);
  console::WriteLn();
  platform::EndRunOnIOError(file.Name(), platform::kOpClose, file.Close());
  OfferToDelete(file);
  ClearToBaseRow();
  console::WriteLn();
}

}  // namespace

StealState& StealingState() {
  static StealState state;
  return state;
}

void StealTaglines() {
  StealState& s = StealingState();
  s = StealState{};
  platform::TextFile file;
  file.Assign(config::Config().ImportFileName);
  // Candidates are shown, edited, compared and stored as code page 437,
  // whatever charset the exported messages came in.
  file.ReadAsOutsideText();
  if (StealFileFound(file)) {
    if (platform::IsOtherThanRegularFile(file.Name())) {
      RefuseStealFile(file.Name());
    } else {
      s.StealAccepted = OfferToSteal();
    }
  }
  console::WriteLn();
  if (s.StealAccepted) {
    // Held across the whole steal: a sort or another steal waits for it.
    // A steal that waited for another run's may find the file deleted by it.
    database::DatabaseUse use(database::Use::Change);
    if (StealFileFound(file)) Scan(file);
  }
  s.Keys = KeyIndex{};  // gives the memory of a large index back
}

}  // namespace driver
