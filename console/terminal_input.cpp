// Key input from a file descriptor. The descriptor may be blocking (standard
// input), so every read follows a poll that said it is ready.
#include "console/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace console::terminal {

namespace {

// A stream of bytes that never closes its sequence must not keep the
// caller here: after this many further reads the sequence is dropped.
constexpr int kMaxContinuationReads = 16;
constexpr size_t kReadChunk = 1024;

enum class ReadResult { Data, Nothing, Ended };

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

ReadResult ReadReady(int fd, KeyDecoder& decoder, std::deque<uint8_t>& keys, int timeoutMs) {
  bool woken = false;
  if (!WaitReadable(fd, -1, timeoutMs, &woken)) return ReadResult::Nothing;
  char buffer[kReadChunk];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      DecodeKeys(decoder, std::string_view(buffer, static_cast<size_t>(n)), keys);
      return ReadResult::Data;
    }
    if (n == 0) return ReadResult::Ended;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return ReadResult::Nothing;
    return ReadResult::Ended;  // EIO: the terminal is gone
  }
}

}  // namespace

bool WaitReadable(int fd, int wakeFd, int timeoutMs, bool* woken) {
  *woken = false;
  pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
  nfds_t count = wakeFd >= 0 ? 2 : 1;
  int64_t deadline = NowMs() + timeoutMs;
  int wait = timeoutMs;
  for (;;) {
    int n = poll(fds, count, wait);
    if (n < 0 && errno == EINTR) {
      if (timeoutMs >= 0) {
        wait = static_cast<int>(deadline - NowMs());
        if (wait <= 0) return false;
      }
      continue;
    }
    if (n < 0) return true;  // let the read find out what is wrong
    if (n == 0) return false;
    *woken = count == 2 && fds[1].revents != 0;
    return fds[0].revents != 0;
  }
}

void ReadAndDecode(int fd, KeyDecoder& decoder, std::deque<uint8_t>& keys, bool* ended) {
  ReadResult result = ReadReady(fd, decoder, keys, 0);
  for (int reads = 0; result == ReadResult::Data && DecodePending(decoder) &&
                      reads < kMaxContinuationReads;
       ++reads) {
    result = ReadReady(fd, decoder, keys, kEscapeDelayMs);
  }
  if (DecodePending(decoder)) DecodeTimeout(decoder, keys);
  if (result == ReadResult::Ended) *ended = true;
}

}  // namespace console::terminal
