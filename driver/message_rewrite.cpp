#include "driver/message_rewrite.h"

#include <vector>

#include "console/colours.h"
#include "console/console.h"
#include "console/writers.h"
#include "driver/driver_state.h"
#include "driver/message_split.h"
#include "driver/run_options.h"
#include "driver/tagline_block.h"
#include "platform/dos_error.h"
#include "platform/error_report.h"
#include "platform/exit.h"
#include "platform/file_lock.h"
#include "platform/file_ops.h"
#include "platform/io_result.h"
#include "platform/record_file.h"
#include "platform/run_charset.h"
#include "platform/run_temporary.h"
#include "platform/text_file.h"

namespace driver {

namespace {

constexpr int kCopyChunk = 64 * 1024;

struct Rewrite {
  std::string bodyPath;  // host paths in the message's folder
  std::string tailPath;
  platform::TextFile body;
  platform::TextFile tail;
  MessageSplit split;
  platform::CharsetDetector charset;  // the message's own, for the lines added
};

void RemoveTemporaries(Rewrite& w) {
  if (w.body.IsOpen()) w.body.Close();
  if (w.tail.IsOpen()) w.tail.Close();
  platform::IOResult();
  platform::RemoveRunTemporary(w.bodyPath);
  platform::RemoveRunTemporary(w.tailPath);
}

// Every failure leaves the message as it was, and no temporary file behind.
void Check(Rewrite& w, const std::string& name, const char* operation, int code) {
  if (code == 0) return;
  RemoveTemporaries(w);
  platform::ReportIOError(name, operation, code);
}

void CreateTemporaries(Rewrite& w, CopyMode mode) {
  const std::string& message = Options().MessageFileName;
  w.split.mode = mode;
  w.bodyPath = platform::TempPathBeside(message, kBodyFileName);
  w.tailPath = platform::TempPathBeside(message, kTailFileName);
  w.body.Assign(w.bodyPath);
  w.tail.Assign(w.tailPath);
  Check(w, kBodyFileName, platform::kOpCreate, w.body.Rewrite());
  Check(w, kTailFileName, platform::kOpCreate, w.tail.Rewrite());
}

void SplitMessage(Rewrite& w) {
  platform::RecordFile& message = State().MessageFile;
  auto fileFor = [&w](Destination d) -> platform::TextFile& {
    return d == Destination::Body ? w.body : w.tail;
  };
  SplitSink sink{[&](Destination d, std::string_view bytes) { fileFor(d).Write(bytes); },
                 [&](Destination d) { fileFor(d).Write(platform::LineEndBytes(w.split.lineEnd)); }};
  std::vector<char> chunk(kCopyChunk);
  int got = 0;
  do {
    message.BlockRead(chunk.data(), kCopyChunk, &got);
    w.charset.Feed(std::string_view(chunk.data(), got));
    FeedSplit(w.split, std::string_view(chunk.data(), got), sink);
  } while (got > 0);
  FinishSplit(w.split, sink);
  Check(w, Options().MessageFileName, platform::kOpClose, message.Close());
}

// The tail file already holds its lines with the message's line end.
void CopyTailBack(Rewrite& w) {
  Check(w, kTailFileName, platform::kOpClose, w.tail.Close());
  platform::RecordFile tail;
  tail.Assign(w.tailPath);
  Check(w, kTailFileName, platform::kOpOpen, tail.Reset(1, platform::OpenMode::ReadOnly));
  std::vector<char> chunk(kCopyChunk);
  int got = 0;
  do {
    tail.BlockRead(chunk.data(), kCopyChunk, &got);
    w.body.Write(std::string_view(chunk.data(), got));
  } while (got > 0);
  Check(w, kTailFileName, platform::kOpClose, tail.Close());
  Check(w, kTailFileName, platform::kOpErase, platform::EraseFile(w.tailPath));
}

// The lines added end as the message's own lines do and are written in its
// own charset; a message of plain ASCII takes the run's.
void WriteBlock(Rewrite& w, const std::string& tagline) {
  platform::TextCharset charset =
      platform::CharsetForWriting(w.charset.Result(), platform::RunTextCharset());
  w.body.SetLineEnd(w.split.lineEnd);
  CopySignature(w.body, charset);
  w.body.WriteLine();
  WriteTaglineBlock(w.body, tagline, true, charset);
}

[[noreturn]] void KeepMessageAsItWas(Rewrite& w) {
  Check(w, kBodyFileName, platform::kOpErase, platform::EraseFile(w.bodyPath));
  console::WriteLn();
  console::WriteBullet("Tagline already exists on ", Options().MessageFileName,
                       "  No tagline added.", console::Role::Bullet, console::Role::Notice);
  console::WriteLn();
  platform::EndProgram(0);
}

// The old message gives way only to a complete new one. A message that may
// not be replaced is what the erase of the old one would have refused.
[[noreturn]] void ReplaceMessage(Rewrite& w) {
  const std::string& message = Options().MessageFileName;
  int code = platform::ReplaceFile(w.bodyPath, message);
  if (code == platform::kDosAccessDenied) Check(w, message, platform::kOpTemporarilyErase, code);
  Check(w, kBodyFileName, platform::kOpRename, code);
  platform::ForgetRunTemporary(w.bodyPath);
  platform::EndProgram(0);
}

// The message is held while it is rewritten. Another run that tagged it
// meanwhile has replaced it: the message now at its name is the one split.
void HoldMessage(platform::FileLock& lock) {
  platform::RecordFile& message = State().MessageFile;
  const std::string& name = Options().MessageFileName;
  int code = lock.Lock(message.HostName(), platform::LockKind::Exclusive, name);
  if (code == platform::kDosLockViolation) platform::GiveUpWaiting(name);
  if (!lock.Held() || lock.Guards(message.Descriptor())) return;
  platform::EndRunOnIOError(name, platform::kOpOpen, message.Reset(1, platform::OpenMode::ReadOnly));
}

}  // namespace

void RewriteMessage(const std::string& tagline) {
  platform::FileLock lock;
  HoldMessage(lock);
  Rewrite w;
  CreateTemporaries(w, Options().ByteCopy ? CopyMode::Byte : CopyMode::Line);
  SplitMessage(w);
  console::WriteBullet("Adding tagline to ", Options().MessageFileName, console::Role::InfoBullet,
                       console::Role::InfoNotice);
  console::WriteLn();
  WriteBlock(w, tagline);
  CopyTailBack(w);
  Check(w, kBodyFileName, platform::kOpClose, w.body.Close());
  if (w.split.taglineExists) KeepMessageAsItWas(w);
  ReplaceMessage(w);
}

}  // namespace driver
