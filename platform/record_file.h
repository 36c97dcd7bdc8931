// Files of fixed-size records (and, with record size 1, files of bytes), in
// the manner of the Pascal typed file the program was designed around.
//
// Tested operations (Reset, Rewrite, Seek, Close, Truncate, Commit) return the
// pending I/O result (io_result.h) and clear it. Read, Write, FileSize and
// FilePos are untested: a failure stays pending. While a code is pending every
// operation is skipped, so the first failure is the one reported.
//
// Reads go through a block cache of whole records, so walking a database of a
// million records costs a few hundred system calls, not a million. Writes go
// straight to the file and update the cache. A write that fails part way is
// undone: the file keeps the size and the bytes it had before it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class OpenMode { ReadWrite, ReadOnly, WriteOnly };

class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Binds the DOS name; nothing is opened.
  void Assign(const std::string& dosName);
  const std::string& Name() const { return name_; }
  // The host path the name resolved to at the last open or create.
  const std::string& HostName() const { return hostName_; }

  // Opens an existing file (closing it first when open) at record 0.
  int Reset(int recordSize, OpenMode mode = OpenMode::ReadWrite);
  // Creates the file, or truncates it to 0 bytes, open for reading and writing.
  int Rewrite(int recordSize);
  int Close();
  int Seek(int64_t record);
  // Truncates the file at the current position.
  int Truncate();
  // Flushes the file to the disk (fsync).
  int Commit();

  // Reads one record at the current position. Reading past the end leaves
  // 100 pending and the buffer as it was.
  void Read(void* record);
  void Write(const void* record);
  // Reads up to count records; *done receives how many were read (no error
  // at the end of the file).
  void BlockRead(void* records, int count, int* done);
  void BlockWrite(const void* records, int count);

  int64_t FileSize();  // in records
  int64_t FilePos() const { return position_; }
  bool Eof();
  bool IsOpen() const { return fd_ >= 0; }
  int RecordSize() const { return recordSize_; }
  // The open descriptor (-1 when closed), for locks and file identity only.
  int Descriptor() const { return fd_; }
  // Forgets what was read, after another process may have written the file.
  void ForgetCachedRecords() { DropCache(); }

 private:
  bool Skip() const;
  int Open(int flags, int recordSize);
  void DropCache();
  bool FillCache(int64_t record);
  const uint8_t* CachedRecords(int count) const;
  int64_t KeepReplacedBytes(int64_t offset, size_t bytes);
  void UndoFailedWrite(int64_t offset, int64_t sizeBefore);

  std::string name_;
  std::string hostName_;
  int fd_ = -1;
  int recordSize_ = 128;
  int64_t position_ = 0;
  std::vector<uint8_t> cache_;
  int64_t cacheFirst_ = 0;
  int64_t cacheCount_ = 0;
  std::vector<uint8_t> replacedBytes_;  // what the write under way replaces
};

}  // namespace platform
