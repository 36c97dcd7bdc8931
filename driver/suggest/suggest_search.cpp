/*
 * Copies the database records that match the content words into the suggest file and then opens
 * the right database for the browser. SearchSuggestions reads the open database in blocks, and
 * MatchRecord gathers hits in a buffer that FlushHits writes out. The search leaves the database
 * file closed, so BrowseSuggestions must follow it: it reopens either the same database or the
 * suggest file through the shared database state.
 */
#include "driver/suggest/suggest_search.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "console/colours.h"
#include "console/console.h"
#include "console/effects.h"
#include "console/screen.h"
#include "console/text.h"
#include "database/database.h"
#include "database/database_use.h"
#include "database/tagline_record.h"
#include "driver/notices.h"
#include "driver/selection.h"
#include "driver/suggest/suggest.h"
#include "manager/browser.h"
#include "platform/dos_name.h"
#include "platform/error_report.h"
#include "platform/file_lock.h"
#include "platform/record_file.h"

namespace driver {

namespace {

using database::kRecordSize;

// Records read, and hits written, per call of the file layer.
constexpr int kBlockRecords = 4096;

struct Scan {
  WordList words;  // the non-empty content words, in list order
  database::TaglineRecord record;  // the record being matched, decoded
  std::string upper;
  std::vector<uint8_t> hits;
  platform::RecordFile& out;
};

// Gives two spellings of one path the same text, so they can be compared as strings: a relative
// name gets the current folder in front, and "/a/b/../c" becomes "/a/c".
std::string AbsoluteHostPath(const std::string& dosName) {
  std::string path = platform::HostPath(dosName);
  if (path.empty() || path[0] != '/') path = platform::CurrentFolder() + path;
  return std::filesystem::path(path).lexically_normal().string();
}

void FlushHits(Scan& scan) {
  if (scan.hits.empty()) return;
  scan.out.BlockWrite(scan.hits.data(), static_cast<int>(scan.hits.size() / kRecordSize));
  scan.hits.clear();
}

// Only the text is upper-cased here; the words are compared as they stand. The loop doesn't stop
// at a hit, so a usable record holding three of the words is added three times. The buffer is
// tested after the whole record: with 4095 records waiting, those three hits make a write of 4098.
void MatchRecord(Scan& scan, const uint8_t* bytes) {
  database::DecodeRecordInto(bytes, scan.record);
  scan.upper.assign(scan.record.Text);
  scan.upper = console::UpCaseText(std::move(scan.upper));
  int usable = -1;  // checked on the first hit only
  for (const std::string& word : scan.words) {
    if (console::TextPos(word, scan.upper) == 0) continue;
    if (usable < 0) usable = database::IsUsable(scan.record) ? 1 : 0;
    if (usable == 1) scan.hits.insert(scan.hits.end(), bytes, bytes + kRecordSize);
  }
  if (scan.hits.size() >= static_cast<size_t>(kBlockRecords) * kRecordSize) FlushHits(scan);
}

// A read that fails ends the scan; its code stays pending for the close.
void ScanRecords(Scan& scan, int64_t total, int column, int row) {
  platform::RecordFile& file = database::State().DatabaseFile;
  std::vector<uint8_t> block(static_cast<size_t>(kBlockRecords) * kRecordSize);
  int64_t done = 0;
  while (done < total) {
    // The last block is cut to what is left: 10000 records are asked for as 4096, 4096 and 1808.
    // After a short read the next request is worked out from done, the records really matched.
    int want = static_cast<int>(std::min<int64_t>(kBlockRecords, total - done));
    int got = 0;
    file.BlockRead(block.data(), want, &got);
    if (got == 0) break;
    for (int i = 0; i < got; ++i, ++done) {
      console::ShowProgress(done, total, column, row);
      MatchRecord(scan, &block[static_cast<size_t>(i) * kRecordSize]);
    }
  }
  FlushHits(scan);
}

// Words deleted or excluded on the content screen stay in the list as empty strings; they are
// dropped here, before matching.
WordList SearchWords(const WordList& content) {
  WordList words;
  for (const std::string& word : content) {
    if (!word.empty()) words.push_back(word);
  }
  return words;
}

// Assigns the name again because the search has closed the file. An empty database has no record
// 0, hence the count test before the read.
void OpenForBrowser(const std::string& name) {
  database::DatabaseState& db = database::State();
  db.DatabaseFile.Assign(name);
  platform::EndRunOnIOError(name, platform::kOpOpen,
                          db.DatabaseFile.Reset(kRecordSize, platform::OpenMode::ReadWrite));
  // As after the start-up open: the count set, record 0 in the buffer.
  if (database::CountRecords() > 0) database::ReadRecord(0);
}

void AnnounceNoSuggestions() {
  console::TextColor(console::kLightCyan);
  console::WriteLn();
  console::WriteLn();
  console::WriteLn("No taglines to suggest for this current message.  Sorry!");
  console::WriteLn();
  PressAKey();
}

}  // namespace

bool SuggestFileIsDatabase() {
  return AbsoluteHostPath(database::State().DatabaseFileName) == AbsoluteHostPath(kSuggestFileName);
}

// SUGGEST.TLN is held while it is written, the database while it is read.
bool SearchSuggestions(const WordList& content) {
  platform::FileLock suggestions;
  platform::LockForWriting(suggestions, kSuggestFileName);
  database::DatabaseUse use(database::Use::Read);
  platform::RecordFile out;
  out.Assign(kSuggestFileName);
  platform::EndRunOnIOError(kSuggestFileName, platform::kOpCreate, out.Rewrite(kRecordSize));
  database::DatabaseState& db = database::State();
  int64_t total = database::CountRecords();
  // BlockRead goes on from the file's current position, so the scan must start with a seek to the
  // first record.
  database::SeekRecord(0);
  console::HideCursor();
  console::WriteLn();
  console::TextColor(console::Role::ProgressLabel);
  console::Write("Suggesting Taglines: ");
  int column = console::WhereX();
  int row = console::WhereY();
  Scan scan{SearchWords(content), {}, {}, {}, out};
  ScanRecords(scan, total, column, row);
  platform::EndRunOnIOError(db.DatabaseFileName, platform::kOpClose, db.DatabaseFile.Close());
  // The size is taken while the file is still open, and after ScanRecords has flushed its last
  // hits; otherwise a small result could look empty.
  bool none = out.FileSize() == 0;
  Suggestions().NoSuggestions = none;
  platform::EndRunOnIOError(kSuggestFileName, platform::kOpClose, out.Close());
  // Inside the scan the bar is drawn before each record is matched, so it gets no further than
  // total - 1; this call completes it.
  console::ShowProgress(total, total, column, row);
  return !none;
}

manager::BrowserChoice BrowseSuggestions(bool found) {
  database::DatabaseState& db = database::State();
  if (!found) {
    AnnounceNoSuggestions();
    OpenForBrowser(db.DatabaseFileName);
  } else {
    // The old name must be kept before SetDatabaseFileName replaces it.
    Suggestions().SourceDatabaseName = db.DatabaseFileName;
    database::SetDatabaseFileName(kSuggestFileName);
    OpenForBrowser(kSuggestFileName);
  }
  return BrowseOverSavedScreen();
}

}  // namespace driver
