/*
 * Splits a byte stream into lines, mostly without copying. Next scans the buffer for a stop byte,
 * and TakeLine returns a view into the buffer when the whole line lies there. A line cut by the
 * buffer's end is gathered piece by piece in the spill area behind the read area, since Refill
 * overwrites everything before it. The end and error flags persist, so later calls repeat the
 * final answer.
 */
#include "sorter/line_reader.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sorter {

namespace {

constexpr char kCtrlZ = 26;
constexpr uint64_t kOnes = 0x0101010101010101ULL;
constexpr uint64_t kHighBits = 0x8080808080808080ULL;

bool IsLineStop(char c) { return c == '\r' || c == '\n' || c == kCtrlZ; }

// High bit set in every byte of v that is zero; exact for the lowest such
// byte, which is all the scan needs.
uint64_t ZeroBytes(uint64_t v) { return (v - kOnes) & ~v & kHighBits; }

// XOR turns the bytes equal to the wanted character into zeros, which ZeroBytes then marks.
uint64_t StopBytes(uint64_t word) {
  return ZeroBytes(word ^ (kOnes * '\r')) | ZeroBytes(word ^ (kOnes * '\n')) |
         ZeroBytes(word ^ (kOnes * kCtrlZ));
}

}  // namespace

const char* FindLineStop(const char* from, const char* to) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i ctrlZ = _mm_set1_epi8(kCtrlZ);
  for (; to - from >= 16; from += 16) {
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)),
                                 _mm_cmpeq_epi8(block, ctrlZ));
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(stops));
    // Mask bit i stands for byte i, so the lowest set bit is the first stop.
    if (mask != 0) return from + std::countr_zero(mask);
  }
#endif
  // The lowest bits must hold the first byte in memory for the count to give its index: a lowest
  // mark at bit 23 means byte 2.
  if constexpr (std::endian::native == std::endian::little) {
    for (; to - from >= 8; from += 8) {
      uint64_t word;
      std::memcpy(&word, from, 8);
      uint64_t stops = StopBytes(word);
      if (stops != 0) return from + (std::countr_zero(stops) >> 3);
    }
  }
  while (from < to && !IsLineStop(*from)) ++from;
  return from;
}

LineReader::LineReader(int fd, ReadFn read, size_t bufferSize)
    : fd_(fd), read_(read), capacity_(bufferSize), buffer_(new char[bufferSize + kMaxLine]) {}

bool LineReader::Refill() {
  pos_ = end_ = 0;
  for (;;) {
    ssize_t got = read_(fd_, buffer_.get(), capacity_);
    if (got > 0) {
      end_ = static_cast<size_t>(got);
      return true;
    }
    // A read interrupted by a signal is retried and is not taken for an error.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) failed_ = true;
    atEnd_ = true;
    return false;
  }
}

// A CR that ended the last line may be followed by a LF, possibly only after
// the next refill.
bool LineReader::SkipPendingLineFeed() {
  if (pos_ == end_ && !Refill()) return false;
  if (skipLineFeed_ && buffer_[pos_] == '\n') ++pos_;
  skipLineFeed_ = false;
  // The skipped line feed may have been the last byte in the buffer, so more may have to be read.
  // On success at least one byte is waiting, which Next relies on when it looks at buffer_[pos_].
  return pos_ < end_ || Refill();
}

void LineReader::Spill(const char* from, const char* to) {
  // Once kMaxLine characters are gathered, take is 0 and the rest of the line is discarded.
  size_t take = std::min(static_cast<size_t>(to - from), kMaxLine - spilled_);
  std::memcpy(buffer_.get() + capacity_ + spilled_, from, take);
  spilled_ += take;
}

ReadStatus LineReader::TakeLine(const char* stop, std::string_view& line) {
  const char* start = buffer_.get() + pos_;
  if (spilled_ == 0) {
    line = std::string_view(start, std::min(static_cast<size_t>(stop - start), kMaxLine));
  } else {
    Spill(start, stop);
    line = std::string_view(buffer_.get() + capacity_, spilled_);
    // Only the count is reset; the bytes the view points to stay until a later call spills again.
    spilled_ = 0;
  }
  // Must come before *stop is read, because here stop points past the valid data.
  if (stop == buffer_.get() + end_) return ReadStatus::kLine;  // last line, no line end
  // Text before a Ctrl-Z is still returned as a line; the following call reports the end.
  if (*stop == kCtrlZ) atEnd_ = true;
  skipLineFeed_ = *stop == '\r';
  pos_ = static_cast<size_t>(stop - buffer_.get()) + 1;
  return ReadStatus::kLine;
}

ReadStatus LineReader::Next(std::string_view& line) {
  if (atEnd_ || !SkipPendingLineFeed()) return failed_ ? ReadStatus::kError : ReadStatus::kEnd;
  // A Ctrl-Z at the start of a line ends the file without producing an empty line.
  if (buffer_[pos_] == kCtrlZ) {
    atEnd_ = true;
    return ReadStatus::kEnd;
  }
  for (;;) {
    const char* start = buffer_.get() + pos_;
    const char* bufferEnd = buffer_.get() + end_;
    const char* stop = FindLineStop(start, bufferEnd);
    if (stop < bufferEnd) return TakeLine(stop, line);
    Spill(start, bufferEnd);
    if (!Refill()) {
      // After a read error the part of the line already gathered is not handed out.
      if (failed_) return ReadStatus::kError;
      pos_ = end_ = 0;
      return TakeLine(buffer_.get(), line);
    }
  }
}

}  // namespace sorter
