// Reading text files. A line ends at CR, CR LF or LF alone; a Ctrl-Z ends
// the text, wherever it stands, and is never read past.
#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/dos_error.h"
#include "platform/host_file.h"
#include "platform/io_result.h"
#include "platform/line_breaks.h"
#include "platform/text_file.h"

namespace platform {

namespace {

constexpr size_t kMaxSequenceBytes = 4;  // the longest UTF-8 sequence
constexpr size_t kMaxKeptBytes = 1 << 20;

bool EndsText(int byte) { return byte < 0 || byte == kCtrlZ; }
bool EndsLine(int byte) { return EndsText(byte) || byte == kCr || byte == kLf; }

// Whether the file may be read now; sets the code of the misuse if not.
bool ReadableNow(bool skip, int fd, bool writing) {
  if (skip) return false;
  if (fd < 0) SetIOResult(kDosFileNotOpen);
  else if (writing) SetIOResult(kDosNotOpenForInput);
  return fd >= 0 && !writing;
}

}  // namespace

bool TextFile::Refill() {
  if (atEnd_) return false;
  ssize_t got = ReadSome(fd_, buffer_.data(), buffer_.size());
  if (got < 0) SetIOResult(ReadFailureCode(errno));
  bufferPos_ = 0;
  bufferLen_ = got > 0 ? got : 0;
  atEnd_ = got <= 0;
  return got > 0;
}

int TextFile::PeekByte() {
  if (bufferPos_ == bufferLen_ && !Refill()) return -1;
  return buffer_[bufferPos_];
}

void TextFile::TakeByte() { ++bufferPos_; }

void TextFile::ConsumeLineEnd() {
  int byte = PeekByte();
  if (byte != kCr && byte != kLf) return;
  TakeByte();
  if (!sawLineEnd_) firstLineEnd_ = byte == kLf ? LineEnd::Lf : LineEnd::CrLf;
  sawLineEnd_ = true;
  if (byte == kCr && PeekByte() == kLf) TakeByte();
}

// Takes up to limit bytes of the current line from the buffer, refilling it
// as needed, and hands each run of them to take. Sorting a million lines
// reads them all through here, so runs are found a buffer at a time rather
// than a byte at a time.
template <typename Take>
void TextFile::TakeLineBytes(size_t limit, Take take) {
  while (limit > 0) {
    if (bufferPos_ == bufferLen_ && !Refill()) return;
    const uint8_t* run = buffer_.data() + bufferPos_;
    size_t available = std::min(bufferLen_ - bufferPos_, limit);
    size_t n = 0;
    while (n < available && !EndsLine(run[n])) ++n;
    take(run, n);
    bufferPos_ += n;
    limit -= n;
    if (n < available) return;  // at a line end or a Ctrl-Z
  }
}

std::string TextFile::ReadPart(size_t maxChars) {
  std::string text;
  if (!ReadableNow(Skip(), fd_, writing_)) return text;
  TakeLineBytes(maxChars, [&text](const uint8_t* run, size_t n) {
    text.append(reinterpret_cast<const char*>(run), n);
  });
  return text;
}

std::string TextFile::ReadLine(size_t maxChars) {
  std::string line;
  ReadLineInto(line, maxChars);
  return line;
}

void TextFile::ReadLineInto(std::string& line, size_t maxChars) {
  line.clear();
  if (!ReadableNow(Skip(), fd_, writing_)) return;
  if (outsideText_) {
    ReadOutsideLine(line, maxChars);
    return;
  }
  TakeLineBytes(maxChars, [&line](const uint8_t* run, size_t n) {
    line.append(reinterpret_cast<const char*>(run), n);
  });
  if (Skip()) return;
  TakeLineBytes(SIZE_MAX, [](const uint8_t*, size_t) {});
  ConsumeLineEnd();
}

// The whole line is checked for UTF-8, but only as many of its bytes are
// kept as its first maxChars characters can take, so a line of any length
// costs no more memory than a short one.
void TextFile::ReadOutsideLine(std::string& line, size_t maxChars) {
  const size_t keep = maxChars > kMaxKeptBytes / kMaxSequenceBytes
                          ? kMaxKeptBytes
                          : maxChars * kMaxSequenceBytes + kByteOrderMark.size();
  Utf8Check check;
  TakeLineBytes(SIZE_MAX, [&](const uint8_t* run, size_t n) {
    std::string_view bytes(reinterpret_cast<const char*>(run), n);
    check.Feed(bytes);
    if (line.size() < keep) line.append(bytes.substr(0, keep - line.size()));
  });
  if (Skip()) return;
  ConsumeLineEnd();
  std::string_view text = line;
  if (atFirstLine_ && text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  atFirstLine_ = false;
  if (check.ReadsAsUtf8() || *outsideText_ != TextCharset::Cp437) {
    line = ConvertLine(text, check.ReadsAsUtf8(), *outsideText_, maxChars);
    return;
  }
  // Code page 437 bytes as they are: only the mark and the excess go.
  line.erase(0, line.size() - text.size());
  if (line.size() > maxChars) line.resize(maxChars);
}

bool TextFile::Eof() {
  if (!ReadableNow(Skip(), fd_, writing_)) return true;
  return EndsText(PeekByte());
}

bool TextFile::Eoln() {
  if (!ReadableNow(Skip(), fd_, writing_)) return true;
  return EndsLine(PeekByte());
}

}  // namespace platform
