/*
 * Opens the target of an export and refuses a file that does not look like a tagline database
 * before anything is appended to it. OpenExportFile lets HoldsTaglineRecords examine a file that
 * already exists; after a refusal the file is closed, and ShowNotATaglineFile needs only the name
 * kept in out.
 */
#include "manager/export_file.h"

#include "console/colours.h"
#include "console/console.h"
#include "console/writers.h"
#include "database/tagline_record.h"
#include "manager/dialog.h"
#include "platform/dos_error.h"
#include "platform/error_report.h"
#include "platform/file_ops.h"
#include "platform/io_result.h"

namespace manager {

namespace {

constexpr int kNoticeRow = 7;
constexpr int kNoticeHeight = 6;
// The label before the name fills columns 2 to 25, so 50 more end at column 75, inside the box's
// right side at 76.
constexpr int kShownNameWidth = 50;

// Found taglines appended to anything else would be lost in it, or would
// damage it.
bool HoldsTaglineRecords(ExportFile& out) {
  int64_t bytes = platform::FileSizeInBytes(out.name);
  // With 77-byte records, 154 bytes pass as two records, while 100 leave a remainder of 23 and are
  // refused.
  if (bytes < 0 || bytes % database::kRecordSize != 0) return false;
  if (bytes == 0) return true;
  database::RecordBytes first{};
  out.file.Read(first.data());
  if (platform::IOResult() != 0) return false;
  uint8_t version = first[database::kVersionOffset];
  return version == database::kCurrentVersion || version == database::kOldVersion;
}

}  // namespace

bool OpenExportFile(const std::string& name, ExportFile& out) {
  out.name = name;
  out.file.Assign(name);
  int code = out.file.Reset(database::kRecordSize);
  // Only a missing file is created; any other error ends the run below, so Rewrite never empties
  // an existing file.
  if (code == platform::kDosFileNotFound) {
    platform::EndRunOnIOError(name, platform::kOpCreate, out.file.Rewrite(database::kRecordSize));
    return true;
  }
  platform::EndRunOnIOError(name, platform::kOpCreate, code);
  if (!HoldsTaglineRecords(out)) {
    out.file.Close();
    platform::IOResult();
    return false;
  }
  // The check may have read the first record, so the position has to be moved to the end before
  // appending.
  platform::EndRunOnIOError(name, platform::kOpOpen, out.file.Seek(out.file.FileSize()));
  return true;
}

void ShowNotATaglineFile(const ExportFile& out, const console::ScreenBuffer& screen) {
  console::RestoreScreen(screen);
  OpenDialogBox(kNoticeRow, kNoticeHeight);
  console::GotoXY(2, kNoticeRow + 2);
  console::TextColor(console::Role::Notice);
  console::Write("Not a tagline database: ");
  console::WriteClipped(out.name, kShownNameWidth, console::kLightCyan, console::kLightRed, false);
  console::GotoXY(2, kNoticeRow + 3);
  console::TextColor(console::Role::Heading);
  console::Write("Nothing was exported.  Press a key...");
  WaitForKeyAt(console::WhereX(), console::WhereY());
}

}  // namespace manager
