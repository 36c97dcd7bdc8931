// Tagline database records and files from arbitrary bytes: the record decode
// and its states must hold their invariants for every input, and opening a
// file of those bytes must end in the database open and current (an empty
// file: a database without records), or in one of the notices with the file
// left as it was.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "console/headless.h"
#include "database/database.h"
#include "database/tagline_record.h"
#include "platform/exit.h"
#include "platform/io_result.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckRecord(const database::RecordBytes& bytes) {
  using namespace database;
  TaglineRecord record = DecodeRecord(bytes);
  Check(record.Length == bytes[kLengthOffset]);
  Check(record.Text.size() == std::min<size_t>(record.Length, kMaxTextLength));
  RecordState state = StateOf(record);
  Check(IsUsable(record) == (state == RecordState::Valid));
  if (record.Length > kMaxTextLength) Check(!IsUsable(record));
  std::string shown = ShownText(record);
  Check(state == RecordState::Valid ? shown == record.Text : shown == StateMarker(state));
  // What the program writes back (a delete or undelete writes the record as
  // read) decodes to the same record and state. A damaged length byte above
  // 72 is written back as stored, so such a record stays damaged.
  RecordBytes again = EncodeRecord(record);
  Check(again[kLengthOffset] == bytes[kLengthOffset]);
  TaglineRecord back = DecodeRecord(again);
  Check(back.Version == record.Version && back.Length == record.Length);
  Check(back.Text == record.Text && back.Checksum == record.Checksum && back.Deleted == record.Deleted);
  Check(StateOf(back) == state);
}

// An absolute name in a folder of the target's own; the current folder stays
// as it is, so that libFuzzer finds a corpus given by a relative path.
std::string& DatabaseName() {
  static std::string name;
  return name;
}

std::string ReadWhole(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void CheckOpen(const std::string& bytes) {
  database::DatabaseState& db = database::State();
  if (db.DatabaseFile.IsOpen()) db.DatabaseFile.Close();
  platform::IOResult();
  std::ofstream(DatabaseName(), std::ios::binary | std::ios::trunc) << bytes;
  console::headless::Start();
  console::headless::Feed("xxxx");
  database::SetDatabaseFileName(DatabaseName());
  int code = 0;
  try {
    database::OpenDatabase();
  } catch (const platform::ProgramExit& exit) {
    code = exit.code;
  }
  if (db.DatabaseFile.IsOpen()) db.DatabaseFile.Close();
  platform::IOResult();
  std::string after = ReadWhole(DatabaseName());
  if (bytes.empty()) {
    // An empty file is a database without records.
    Check(code == 0 && after.empty() && db.RecordCount == 0);
    return;
  }
  bool wellFormed = bytes.size() % database::kRecordSize == 0;
  uint8_t version = static_cast<uint8_t>(bytes[0]);
  if (code != 0) Check(after == bytes);
  if (code == 0) Check(wellFormed && (version == 1 || version == 2) && after.size() == bytes.size());
  if (code == 0 && version == 2) Check(after == bytes);
  if (code == 0) Check(after[0] == 2 && db.RecordCount == static_cast<int32_t>(bytes.size() / 77));
  if (bytes.size() < 77u) Check(code == 100);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/lorvane-record-fuzz-XXXXXX";
  if (mkdtemp(folder) == nullptr) std::abort();
  DatabaseName() = std::string(folder) + "/FUZZ.TLN";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (size_t at = 0; at < size; at += database::kRecordSize) {
    database::RecordBytes bytes{};
    std::copy(data + at, data + std::min(size, at + database::kRecordSize), bytes.begin());
    CheckRecord(bytes);
  }
  if (size <= 64 * database::kRecordSize)
    CheckOpen(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
