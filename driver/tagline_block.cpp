#include "driver/tagline_block.h"

#include "config/configuration.h"
#include "config/product.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/text.h"
#include "console/writers.h"
#include "database/database.h"
#include "driver/driver_state.h"
#include "driver/run_options.h"
#include "driver/suggest/suggest.h"
#include "platform/error_report.h"
#include "platform/exit.h"
#include "platform/file_ops.h"
#include "platform/io_result.h"
#include "platform/record_file.h"
#include "platform/run_charset.h"

namespace driver {

namespace {

constexpr size_t kSignatureLineMax = 80;

int64_t RecordsIn(const std::string& name) {
  platform::RecordFile file;
  file.Assign(name);
  if (file.Reset(database::kRecordSize, platform::OpenMode::ReadOnly) != 0) return 0;
  int64_t records = file.FileSize();
  bool failed = file.Close() != 0;
  return failed ? 0 : records;
}

// After a suggestion run the count is that of the database the suggestions
// were taken from, which becomes the database in use again.
int64_t CountSuggestionSource() {
  database::DatabaseState& db = database::State();
  database::SetDatabaseFileName(Suggestions().SourceDatabaseName);
  db.DatabaseFile.Assign(db.DatabaseFileName);
  platform::EndRunOnIOError(db.DatabaseFileName, platform::kOpOpen,
                          db.DatabaseFile.Reset(database::kRecordSize, platform::OpenMode::ReadOnly));
  int64_t records = database::CountRecords();
  platform::EndRunOnIOError(db.DatabaseFileName, platform::kOpClose, db.DatabaseFile.Close());
  return records;
}

void WriteSignatureNotice() {
  console::WriteBullet("Importing signature from ", console::Role::Bullet,
                       console::Role::ShadedNotice);
  console::TextColor(console::Role::Value);
  console::WriteLn(kSignatureFileName);
}

// A device or a FIFO as the signature would be copied without end into the
// message or the export file.
bool RefuseSignature() {
  console::WriteBullet(std::string(kSignatureFileName) + " is not a regular file; no signature is added.",
                       console::Role::Bullet, console::Role::ShadedNotice);
  console::WriteLn();
  return false;
}

}  // namespace

int64_t CountConfiguredTaglines() {
  int64_t total = 0;
  for (const std::string& name : config::Config().TaglineFiles) {
    if (!name.empty()) total += RecordsIn(name);
  }
  return total;
}

void CountTaglinesForBlock() {
  int64_t count = CountConfiguredTaglines();
  if (!Suggestions().NoSuggestions) count = CountSuggestionSource();
  State().TaglineCount = count;
}

std::string TaglineLine(const std::string& tagline, bool padded, platform::TextCharset charset) {
  std::string line = platform::EncodeText("... " + tagline, charset);
  if (padded) platform::PadToCharacters(line, kMessageLineWidth, charset);
  return line;
}

std::string AdvertisementLine(int64_t taglineCount) {
  const config::ConfigRecord& c = config::Config();
  if (!c.ShowAdvertisement) return {};
  std::string line = config::ProductTitleText() + config::VersionText();
  if (c.ShowTaglineCount) line += " with " + console::WithCommas(taglineCount) + " taglines.";
  return line;
}

// A signature line that is already in the charset of the file it goes
// into is copied as it is, so a UTF-8 signature keeps every letter in a
// UTF-8 file, also those that code page 437 lacks.
bool CopySignature(platform::TextFile& out, std::optional<platform::TextCharset> charset) {
  if (Options().NoSignature) return false;
  platform::TextFile signature;
  signature.Assign(kSignatureFileName);
  if (charset) signature.ReadAsOutsideText(*charset);
  if (signature.Reset() != 0) return false;  // no signature is no error
  if (platform::IsOtherThanRegularFile(kSignatureFileName)) return RefuseSignature();
  WriteSignatureNotice();
  while (!signature.Eof()) out.WriteLine(signature.ReadLine(kSignatureLineMax));
  platform::EndRunOnIOError(kSignatureFileName, platform::kOpClose, signature.Close());
  return true;
}

void WriteTaglineBlock(platform::TextFile& out, const std::string& tagline, bool padded,
                       platform::TextCharset charset) {
  out.WriteLine(TaglineLine(tagline, padded, charset));
  std::string advertisement = AdvertisementLine(State().TaglineCount);
  if (!advertisement.empty()) out.WriteLine(platform::EncodeText(advertisement, charset));
}

void WriteExportBlock(platform::TextFile& out, const std::string& tagline) {
  const platform::TextCharset charset = platform::RunTextCharset();
  // The editor's import takes one empty line after a signature, two without.
  if (!CopySignature(out, charset)) out.WriteLine();
  out.WriteLine();
  WriteTaglineBlock(out, tagline, false, charset);
}

void WriteExportFile(const std::string& tagline) {
  platform::TextFile& out = State().ExportFile;
  const std::string& name = out.Name();
  platform::EndRunOnIOError(name, platform::kOpCreate, out.Rewrite());
  WriteExportBlock(out, tagline);
  platform::EndRunOnIOError(name, platform::kOpClose, out.Close());
  platform::EndProgram(0);
}

}  // namespace driver
