// The plain backend, for runs without a terminal (cron, a pipe, CI): the
// screen becomes readable text on standard output, keys come from standard
// input. Text is printed only when the program waits for a key and at the
// end: the rows that changed since the last print, as UTF-8, trailing blanks
// trimmed. Rows that scrolled off the top were printed before they went, so
// after a scroll the old picture is shifted by the same number of lines
// before comparing; a screen that grows at the bottom prints only its new
// lines. Blank rows at the bottom are not printed.
//
// When standard input is a terminal that the terminal backend could not use
// (TERM=dumb), it is read a key at a time without echo, as any interactive
// program reads it; the terminal's own signal keys stay in force. Its mode
// is given back at Close and by the emergency restore.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "console/backend.h"
#include "console/cp437.h"
#include "console/terminal_input.h"
#include "console/terminal_keys.h"
#include "console/text.h"
#include "platform/clock.h"

namespace console::plain {

namespace {

struct Plain {
  int outputFd = -1;
  bool ownsOutput = false;
  int inputFd = STDIN_FILENO;
  ScreenBuffer printed;  // the screen as last printed
  uint64_t printedScrolled = 0;
  terminal::KeyDecoder decoder;
  bool inputEnded = false;
  int64_t lastPrintMs = 0;
};

Plain plainState;
int configuredOutput = STDOUT_FILENO;
int configuredInput = STDIN_FILENO;

// Plain data for the emergency restore, which runs in a signal handler.
volatile sig_atomic_t keysModeSet = 0;
int keysFd = -1;
termios keysSaved{};

void ReadKeysOneByOne(int fd) {
  termios mode{};
  if (!isatty(fd) || tcgetattr(fd, &keysSaved) != 0) return;
  mode = keysSaved;
  mode.c_lflag &= ~(ICANON | ECHO);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  if (tcsetattr(fd, TCSANOW, &mode) != 0) return;
  keysFd = fd;
  keysModeSet = 1;
}

bool IsBlank(uint8_t c) { return c == ' ' || c == 0; }

// A prompt that animates while it waits for a key (a spotlight, a ripple, the
// spinner) is printed once it has stood this long, and again at most this
// often, so a pipe that stays silent still shows the question.
constexpr int64_t kKeyPollPrintMs = 1000;

// A row's characters up to its last non-blank one, letters folded, so that
// the spotlight's capital letters do not make a prompt look changed.
std::string RowText(const ScreenBuffer& screen, int row) {
  std::string text;
  for (int column = 1; column <= kColumns; ++column) {
    uint8_t c = screen.Char(column, row);
    text += static_cast<char>(UpCase(c));
  }
  size_t end = text.size();
  while (end > 0 && IsBlank(static_cast<uint8_t>(text[end - 1]))) --end;
  text.resize(end);
  return text;
}

int LastNonBlankRow(const ScreenBuffer& screen) {
  for (int row = kRows; row >= 1; --row) {
    if (!RowText(screen, row).empty()) return row;
  }
  return 0;
}

// The row of the last print that now stands at row, after `shift` lines
// scrolled off the top; empty when it came in from below.
std::string OldRow(int row, uint64_t shift) {
  if (shift >= static_cast<uint64_t>(kRows - row + 1)) return {};
  return RowText(plainState.printed, row + static_cast<int>(shift));
}

void WriteAll(const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(plainState.outputFd, text.data() + done, text.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;  // nobody reads the output any more; the run goes on
    }
  }
}

void PrintChanges(const Frame& frame) {
  uint64_t shift = frame.linesScrolled - plainState.printedScrolled;
  std::string out;
  int last = LastNonBlankRow(*frame.screen);
  // A blank row between two printed ones is printed too, so paragraphs keep
  // their empty lines.
  int blankRowsPending = 0;
  bool printedAny = false;
  for (int row = 1; row <= last; ++row) {
    std::string now = RowText(*frame.screen, row);
    if (now == OldRow(row, shift)) {
      if (now.empty() && printedAny) ++blankRowsPending;
      continue;
    }
    out.append(blankRowsPending, '\n');
    blankRowsPending = 0;
    printedAny = true;
    for (size_t column = 1; column <= now.size(); ++column) {
      AppendUtf8(out, Cp437ToUnicode(frame.screen->Char(static_cast<int>(column), row)));
    }
    out += '\n';
  }
  plainState.printed = *frame.screen;
  plainState.printedScrolled = frame.linesScrolled;
  plainState.lastPrintMs = platform::MonotonicMs();
  WriteAll(out);
}

}  // namespace

void UseFiles(int outputFd, int inputFd) {
  configuredOutput = outputFd;
  configuredInput = inputFd;
}

// The output is a copy of standard output taken now, so that redirecting
// standard output for a child program later does not swallow the screen.
void Open() {
  if (plainState.ownsOutput) close(plainState.outputFd);
  plainState = Plain{};
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) plainState.printed.Char(column, row) = ' ';
  }
  plainState.outputFd = fcntl(configuredOutput, F_DUPFD_CLOEXEC, 3);
  plainState.ownsOutput = plainState.outputFd >= 0;
  if (!plainState.ownsOutput) plainState.outputFd = configuredOutput;
  plainState.inputFd = configuredInput;
  ReadKeysOneByOne(plainState.inputFd);
}

void EmergencyRestore() {
  if (!keysModeSet) return;
  keysModeSet = 0;
  tcsetattr(keysFd, TCSANOW, &keysSaved);
}

void Close(const Frame& frame) {
  EmergencyRestore();
  PrintChanges(frame);
  if (plainState.ownsOutput) close(plainState.outputFd);
  plainState.ownsOutput = false;
  plainState.outputFd = -1;
}

void Present(const Frame& frame, FlushReason reason) {
  bool due = reason == FlushReason::KeyWait || reason == FlushReason::Final ||
             (reason == FlushReason::KeyPoll &&
              platform::MonotonicMs() - plainState.lastPrintMs >= kKeyPollPrintMs);
  if (due) PrintChanges(frame);
}

bool WaitInput(int timeoutMs) {
  if (plainState.inputEnded) return true;
  bool woken = false;
  return terminal::WaitReadable(plainState.inputFd, -1, timeoutMs, &woken);
}

void ReadKeys(std::deque<uint8_t>& keys, bool* ended) {
  if (!plainState.inputEnded) {
    terminal::ReadAndDecode(plainState.inputFd, plainState.decoder, keys, &plainState.inputEnded);
  }
  if (plainState.inputEnded) *ended = true;
}

}  // namespace console::plain
