#include "config/config_file.h"

#include <string>

#include "config/configuration.h"
#include "config/product.h"
#include "platform/dos_error.h"
#include "platform/error_report.h"
#include "platform/file_lock.h"
#include "platform/file_ops.h"
#include "platform/io_result.h"
#include "platform/record_file.h"
#include "platform/run_temporary.h"

namespace config {

namespace {

constexpr const char* kTempName = "$$CFG$$.TMP";

// Opens the existing file for writing and closes it again: the test a DOS
// rewrite of the file would have made. Returns the DOS code.
int CheckWritable(const std::string& name) {
  platform::RecordFile file;
  file.Assign(name);
  int code = file.Reset(kConfigSize, platform::OpenMode::ReadWrite);
  if (code == 0) code = file.Close();
  return code;
}

[[noreturn]] void FailWithTemp(const std::string& tempPath, const std::string& name,
                               const char* operation, int code) {
  platform::RemoveRunTemporary(tempPath);
  platform::ReportIOError(name, operation, code);
}

// The whole record into a temporary file beside name, then over name; the
// file is held against other runs meanwhile.
void WriteConfigFile(const std::string& name, const char* openOperation) {
  platform::FileLock lock;
  platform::LockForWriting(lock, name);
  ConfigBytes bytes = EncodeConfig(Config());
  std::string tempPath = platform::TempPathBeside(name, kTempName);
  platform::RecordFile file;
  file.Assign(tempPath);
  int code = file.Rewrite(kConfigSize);
  if (code != 0) FailWithTemp(tempPath, name, openOperation, code);
  file.Write(bytes.data());  // a full disk fails here; the close reports it
  code = file.Close();
  if (code != 0) FailWithTemp(tempPath, name, platform::kOpClose, code);
  code = platform::ReplaceFile(tempPath, name);
  if (code != 0) FailWithTemp(tempPath, name, platform::kOpClose, code);
  platform::ForgetRunTemporary(tempPath);
}

bool FileIsThere(const std::string& name) { return platform::FileSizeInBytes(name) >= 0; }

}  // namespace

void CreateDefaultConfigFile() {
  const std::string& name = State().ConfigFileName;
  // A file that exists but could not be read is not replaced behind the
  // user's back: it is refused as DOS refused to create over it.
  if (FileIsThere(name)) platform::EndRunOnIOError(name, platform::kOpCreate, CheckWritable(name));
  Config() = DefaultConfig();
  WriteConfigFile(name, platform::kOpCreate);
}

void ReadRecordForMenu() {
  const std::string& name = State().ConfigFileName;
  platform::RecordFile file;
  file.Assign(name);
  // Opened for writing as well, so a file that cannot be saved is reported
  // before the user makes changes.
  platform::EndRunOnIOError(name, platform::kOpOpen,
                          file.Reset(kConfigSize, platform::OpenMode::ReadWrite));
  ConfigBytes bytes{};
  file.Read(bytes.data());
  platform::EndRunOnIOError(name, platform::kOpClose, file.Close());
  Config() = DecodeConfig(bytes);
  ApplyMonochromeSetting();
}

void SaveConfiguration() {
  const std::string& name = State().ConfigFileName;
  int code = CheckWritable(name);
  // Removed while the menu ran: the settings are written to a new file
  // rather than lost.
  if (code != platform::kDosFileNotFound) platform::EndRunOnIOError(name, platform::kOpRead, code);
  platform::IOResult();
  Config().VersionText = VersionText();
  Config().Version = kConfigVersion;
  WriteConfigFile(name, platform::kOpRead);
}

}  // namespace config
