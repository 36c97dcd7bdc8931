// Exporting the database to a text file: the text of every record, deleted
// and damaged ones too, one per line, into a new file or onto an existing
// one (appended or overwritten, as the user answers).
#include <cstdint>
#include <string>

#include "console/choose.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/effects.h"
#include "console/keys.h"
#include "console/screen.h"
#include "console/text.h"
#include "database/database.h"
#include "database/database_use.h"
#include "maintenance/file_prompt.h"
#include "maintenance/maintenance.h"
#include "maintenance/stored_records.h"
#include "platform/error_report.h"
#include "platform/io_result.h"
#include "platform/run_charset.h"
#include "platform/text_file.h"

namespace maintenance {

namespace {

using namespace console;

constexpr size_t kMaxExportName = 60;

bool AskExportName(std::string& name) {
  while (true) {
    if (!AskFileName("File to export to: ", kMaxExportName, name)) return false;
    if (IsValidFileName(name)) return true;
    ShowNameProblem(name, " is an invalid file name!");
  }
}

void WritePiece(const char* text, Role role) {
  TextColor(role);
  Write(text);
}

void AskAppendOrOverwrite(const std::string& name) {
  if (WhereX() != 1) WriteLn();
  TextColor(Role::ShadedValue);
  Write(name);
  WritePiece(" already exists.", Role::ShadedPrompt);
  WritePiece(" [", Role::ShadedLabel);
  WritePiece("A", Role::HotKey);
  WritePiece("ppend", Role::ShadedPrompt);
  WritePiece("/", Role::ShadedValue);
  WritePiece("O", Role::HotKey);
  WritePiece("verwrite", Role::ShadedPrompt);
  WritePiece("]", Role::ShadedLabel);
  WritePiece("? ", Role::ShadedPrompt);
}

// Waits at the end of the question until Enter, A or O; true for Append.
bool AnswerIsAppend() {
  int column = WhereX();
  WriteLn();
  int row = WhereY() - 1;
  HideCursor();
  int colourStep = 0;
  int characterStep = 0;
  while (true) {
    do {
      KeyWaitStep(column, row, colourStep, characterStep);
    } while (!KeyPressed());
    GotoXY(column, row);
    TextColor(kWhite);
    uint8_t key = ReadKey();
    if (key == kExtendedKey) {
      ReadKey();  // an extended key answers nothing
      continue;
    }
    key = UpCase(key);
    if (key == kEnter || key == 'A' || key == 'O') {
      ShowCursor();
      return key != 'O';
    }
  }
}

struct ExportFile {
  platform::TextFile out;
  const char* word = platform::kOpCreate;  // the operation its failures are reported under
  // The run's text charset; an append follows the text already there.
  platform::TextCharset charset = platform::TextCharset::Cp437;
};

void OpenExportFile(ExportFile& file, const std::string& name) {
  file.out.Assign(name);
  file.charset = platform::RunTextCharset();
  if (!FileExists(name)) {
    file.word = platform::kOpCreate;
    platform::EndRunOnIOError(name, file.word, file.out.Rewrite());
    return;
  }
  AskAppendOrOverwrite(name);
  bool append = AnswerIsAppend();
  TextColor(Role::Value);
  Write(append ? "Append" : "Overwrite");
  WriteLn();
  file.word = append ? platform::kOpAppend : platform::kOpOverwrite;
  if (append) file.charset = platform::CharsetToAppendTo(name);
  platform::EndRunOnIOError(name, file.word, append ? file.out.Append() : file.out.Rewrite());
}

}  // namespace

void ExportTextFile() {
  database::DatabaseState& db = database::State();
  platform::EndRunOnIOError(db.DatabaseFileName, platform::kOpRead, db.DatabaseFile.Seek(0));
  std::string name;
  if (!AskExportName(name)) return;
  ExportFile file;
  OpenExportFile(file, name);
  database::DatabaseUse use(database::Use::Read);
  int32_t total = database::CountRecords();
  HideCursor();
  WriteLn();
  TextColor(Role::ProgressLabel);
  Write("Exporting taglines:");
  int column = WhereX();
  int row = WhereY();
  bool readFailed = ForEachStoredRecord(db.DatabaseFile, total, [&](const uint8_t* record, int64_t i) {
    file.out.WriteLine(platform::EncodeText(StoredText(record), file.charset));
    ShowProgress(i + 1, total, column, row);
  });
  if (readFailed) platform::EndRunOnIOError(db.DatabaseFileName, platform::kOpRead, platform::IOResult());
  platform::EndRunOnIOError(name, file.word, file.out.Close());
}

}  // namespace maintenance
