// The message splitter on arbitrary bytes: it must not fail, must give the
// same result whatever the pieces it is fed in, every tail line must be a
// tearline or an origin line, and no text byte may be lost or made up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "driver/message_split.h"

namespace {

struct Result {
  std::string body;
  std::string tail;
  bool taglineExists = false;
};

Result Split(driver::CopyMode mode, std::string_view input, size_t piece) {
  Result out;
  driver::MessageSplit split;
  split.mode = mode;
  driver::SplitSink sink{[&](driver::Destination d, std::string_view bytes) {
                           (d == driver::Destination::Body ? out.body : out.tail).append(bytes);
                         },
                         [&](driver::Destination d) {
                           (d == driver::Destination::Body ? out.body : out.tail) += '\n';
                         }};
  for (size_t at = 0; at < input.size(); at += piece) {
    driver::FeedSplit(split, input.substr(at, piece), sink);
  }
  driver::FinishSplit(split, sink);
  out.taglineExists = split.taglineExists;
  return out;
}

void CheckTail(const std::string& tail, driver::CopyMode mode) {
  size_t start = 0;
  while (start < tail.size()) {
    size_t end = tail.find('\n', start);
    if (end == std::string::npos) std::abort();  // every tail line is ended
    std::string_view line(tail.data() + start, end - start);
    if (!driver::IsTearline(line, mode) && !driver::IsOriginLine(line)) std::abort();
    start = end + 1;
  }
}

// Bytes that are not line ends; a run of Ctrl-Z at the very end is not text.
size_t TextBytes(std::string_view bytes, bool dropClosingCtrlZ) {
  if (dropClosingCtrlZ) {
    while (!bytes.empty() && bytes.back() == 26) bytes.remove_suffix(1);
  }
  size_t count = 0;
  for (char c : bytes) count += (c != 13 && c != 10);
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  auto mode = (data[0] & 1) ? driver::CopyMode::Byte : driver::CopyMode::Line;
  size_t piece = 1 + data[1] % 17;
  std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);
  Result whole = Split(mode, input, input.size() + 1);
  Result pieces = Split(mode, input, piece);
  if (whole.body != pieces.body || whole.tail != pieces.tail) std::abort();
  if (whole.taglineExists != pieces.taglineExists) std::abort();
  CheckTail(whole.tail, mode);
  if (TextBytes(whole.body, false) + TextBytes(whole.tail, false) != TextBytes(input, true)) {
    std::abort();
  }
  // A byte copy adds at most the line end of a last line that had none.
  if (mode == driver::CopyMode::Byte && whole.body.size() > input.size() + 1) std::abort();
  return 0;
}
