#include "driver/message_file.h"

#include <array>
#include <cstdint>

#include "console/colours.h"
#include "console/console.h"
#include "console/writers.h"
#include "database/database.h"
#include "driver/driver_state.h"
#include "driver/notices.h"
#include "platform/dos_error.h"
#include "platform/error_report.h"
#include "platform/exit.h"
#include "platform/file_lock.h"
#include "platform/file_ops.h"
#include "platform/record_file.h"
#include "platform/run_temporary.h"

namespace driver {

namespace {

constexpr int kStateRecordSize = 4;

// The shared opening rules of the three add switches: an empty name is a
// file that cannot be found, and only a regular file is a message (a device
// or a pipe would be read without end, or replaced by a file).
void OpenMessageBytes(platform::RecordFile& file, const std::string& name) {
  int code = platform::kDosFileNotFound;
  if (!name.empty() && platform::IsOtherThanRegularFile(name)) {
    database::ReportOpenFailure(database::OpenFailure::NotAMessageFile, name);
  }
  if (!name.empty()) {
    file.Assign(name);
    code = file.Reset(1, platform::OpenMode::ReadOnly);
  }
  if (code == platform::kDosFileNotFound) {
    database::ReportOpenFailure(database::OpenFailure::FileNotFound, name);
  } else if (code == platform::kDosTooManyOpenFiles) {
    database::ReportOpenFailure(database::OpenFailure::TooManyOpenFiles, name);
  }
  platform::EndRunOnIOError(name, platform::kOpOpen, code);
}

// The size as the state file holds it: 32 bits, signed.
int32_t MessageSize(const std::string& name) {
  platform::RecordFile file;
  OpenMessageBytes(file, name);
  int64_t size = file.FileSize();
  platform::EndRunOnIOError(name, platform::kOpClose, file.Close());
  return static_cast<int32_t>(static_cast<uint32_t>(size));
}

std::array<uint8_t, kStateRecordSize> EncodeSize(int32_t size) {
  uint32_t bits = static_cast<uint32_t>(size);
  return {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
          static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
}

int32_t DecodeSize(const std::array<uint8_t, kStateRecordSize>& bytes) {
  uint32_t bits = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
  return static_cast<int32_t>(bits);
}

void WriteNotice(const std::string& text) {
  console::WriteLn();
  console::WriteBullet(text, console::Role::Bullet, console::Role::Notice);
  console::WriteLn();
}

[[noreturn]] void ShowMustRunFirst() {
  WriteNotice("Lorvane -ADD1 must be run before you can use the Lorvane -ADD2!");
  console::WriteBullet("The documentation has more information on this feature.",
                       console::Role::Bullet, console::Role::Notice);
  console::WriteLn();
  console::WriteLn();
  PressAKey();
  platform::EndProgram(0);
}

// Reads and erases LORVANE.DAT; the erase is reported by the caller only
// when the run goes on.
int32_t TakeSavedSize(int* eraseCode) {
  platform::FileLock lock;
  platform::LockForWriting(lock, kStateFileName);
  platform::RecordFile file;
  file.Assign(kStateFileName);
  int code = file.Reset(kStateRecordSize, platform::OpenMode::ReadOnly);
  if (code == platform::kDosFileNotFound) ShowMustRunFirst();
  platform::EndRunOnIOError(kStateFileName, platform::kOpOpen, code);
  std::array<uint8_t, kStateRecordSize> bytes{};
  file.Read(bytes.data());  // a short file fails here; the close reports it
  platform::EndRunOnIOError(kStateFileName, platform::kOpClose, file.Close());
  *eraseCode = platform::EraseFile(kStateFileName);
  return DecodeSize(bytes);
}

// LORVANE.DAT is written beside itself and put in place whole, held against
// other runs meanwhile, so that it never holds less than its 4 bytes.
void WriteStateFile(int32_t size) {
  platform::FileLock lock;
  platform::LockForWriting(lock, kStateFileName);
  std::string temp = platform::TempPathBeside(kStateFileName, kStateFileName);
  platform::RecordFile state;
  state.Assign(temp);
  auto check = [&](const char* operation, int code) {
    if (code == 0) return;
    platform::RemoveRunTemporary(temp);
    platform::ReportIOError(kStateFileName, operation, code);
  };
  check(platform::kOpCreate, state.Rewrite(kStateRecordSize));
  state.Write(EncodeSize(size).data());
  check(platform::kOpClose, state.Close());
  check(platform::kOpClose, platform::ReplaceFile(temp, kStateFileName));
  platform::ForgetRunTemporary(temp);
}

}  // namespace

void RunFirstHalf(const std::string& messageName) {
  WriteStateFile(MessageSize(messageName));
  WriteNotice("Creating LORVANE.DAT needed for second execution of Lorvane.");
  platform::EndProgram(0);
}

void RunSecondHalfChecks(const std::string& messageName) {
  int32_t size = MessageSize(messageName);
  int eraseCode = 0;
  int32_t savedSize = TakeSavedSize(&eraseCode);
  if (savedSize == size) {
    WriteNotice("Message wasn't changed.  No tagline will be added.");
    platform::EndProgram(0);
  }
  platform::EndRunOnIOError(kStateFileName, platform::kOpErase, eraseCode);
  OpenMessageForRewrite(messageName);
}

void OpenMessageForRewrite(const std::string& messageName) {
  OpenMessageBytes(State().MessageFile, messageName);
}

}  // namespace driver
