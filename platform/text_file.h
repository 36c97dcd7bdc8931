// Text files of lines. Reading accepts lines ending in CR, CR LF or LF alone,
// and a Ctrl-Z ends the file; writing ends lines with CR LF unless the file is
// told to use LF or CR alone. The pending I/O result rules of record_file.h
// apply.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/charset.h"

namespace platform {

enum class LineEnd { CrLf, Lf, Cr };

std::string_view LineEndBytes(LineEnd lineEnd);

class TextFile {
 public:
  TextFile() = default;
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  void Assign(const std::string& dosName);
  const std::string& Name() const { return name_; }
  const std::string& HostName() const { return hostName_; }

  int Reset();    // open for reading
  int Rewrite();  // create or truncate, for writing
  // Open for writing at the end. When one of the last 128 bytes is a Ctrl-Z
  // the file is first cut at the first such byte.
  int Append();
  // Writes to a copy of standard output, lines ending in LF as Linux
  // programs write them; named "standard output" in reports.
  int RewriteStandardOutput();
  int Close();    // flushes what was written; write failures surface here

  // The lines read from now on are outside text (platform/charset.h): each
  // line is judged by itself and handed out in linesIn, maxChars counting
  // characters of that charset; a byte order mark at the start of the file
  // is dropped. Without this, lines are the file's bytes.
  void ReadAsOutsideText(TextCharset linesIn = TextCharset::Cp437) { outsideText_ = linesIn; }

  // Reads the next line: at most maxChars characters are kept, the rest of a
  // longer line is skipped. At the end of the file an empty text is returned.
  std::string ReadLine(size_t maxChars = 255);
  // The same into a string the caller keeps, so a loop over a million
  // lines reuses one buffer.
  void ReadLineInto(std::string& line, size_t maxChars = 255);
  // Reads up to maxChars characters of the current line without consuming the
  // line end (Pascal's Read of a string).
  std::string ReadPart(size_t maxChars);
  bool Eof();   // at the end of the file or at a Ctrl-Z
  bool Eoln();  // at a line end or at the end of the file
  // The line end of the first line read, for files whose convention must be
  // kept when lines are added.
  LineEnd FirstLineEnd() const { return firstLineEnd_; }

  void SetLineEnd(LineEnd lineEnd) { lineEnd_ = lineEnd; }
  void Write(std::string_view text);
  void WriteLine(std::string_view text = {});

  bool IsOpen() const { return fd_ >= 0; }

 private:
  bool Skip() const;
  int PeekByte();  // -1 at the end of the file
  void TakeByte();
  bool Refill();
  void FlushOut();
  void ConsumeLineEnd();
  template <typename Take>
  void TakeLineBytes(size_t limit, Take take);
  void ReadOutsideLine(std::string& line, size_t maxChars);

  std::string name_;
  std::string hostName_;
  int fd_ = -1;
  bool writing_ = false;
  bool sawLineEnd_ = false;
  LineEnd lineEnd_ = LineEnd::CrLf;
  LineEnd firstLineEnd_ = LineEnd::CrLf;
  std::vector<uint8_t> buffer_;
  size_t bufferPos_ = 0;
  size_t bufferLen_ = 0;
  bool atEnd_ = false;
  std::optional<TextCharset> outsideText_;
  bool atFirstLine_ = true;
};

}  // namespace platform
