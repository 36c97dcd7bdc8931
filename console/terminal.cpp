// The terminal backend: the controlling terminal (/dev/tty, never standard
// output, so a child's redirected output cannot reach the screen) in raw
// mode, drawn by the renderer of terminal_render.cpp on the terminal's
// normal screen. When the run ends the last screen stays visible and the
// shell continues below it.
//
// Raw mode keeps output processing but turns off echo, line editing and
// flow control. Of the signal keys only Ctrl-C keeps its meaning, as Linux
// users expect: it sends SIGINT, which ends the run cleanly (the program's
// handler restores the terminal). Ctrl-\ reaches the program as the key code
// 28, as keys do on a PC keyboard; Ctrl-Z arrives as the key 26 and suspends
// the run as in any full-screen program (see Suspend below). The terminal is
// given back on Close, at exit, and on SIGQUIT (restored, then the signal is
// raised again with its default action). SIGWINCH and SIGCONT only set flags
// and wake the input wait; the redraw happens in the normal flow.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "console/backend.h"
#include "console/terminal_caps.h"
#include "console/terminal_input.h"
#include "console/terminal_keys.h"
#include "console/terminal_render.h"

namespace console::terminal {

namespace {

constexpr int kWriteStallMs = 2000;  // a terminal that takes no output this long is given up
// SIGINT, SIGTERM and SIGHUP are the program's own (platform/ending_signals).
constexpr std::array<int, 1> kEndingSignals = {SIGQUIT};
constexpr size_t kEmergencyCapacity = 512;

// Namespace-scope objects are built before main and destroyed after every
// atexit handler registered in main, so the exit-time restore can use them.
struct Terminal {
  bool open = false;
  int fd = -1;
  termios saved{};
  termios raw{};
  TermCaps caps;
  RenderState render;
  KeyDecoder decoder;
  ScreenBuffer lastScreen;
  Frame lastFrame{};
  bool haveFrame = false;
  int wakePipe[2] = {-1, -1};
  struct sigaction previous[kEndingSignals.size() + 2] = {};
};

Terminal term;
bool atExitRegistered = false;
std::string unusableReason;

// What the signal handlers see: plain data, written by the normal flow.
// The reset bytes are kept twice and switched, so that a handler never
// reads a half-written copy.
volatile sig_atomic_t emergencyArmed = 0;
volatile sig_atomic_t emergencyCurrent = 0;
char emergencyBytes[2][kEmergencyCapacity];
volatile sig_atomic_t emergencyLength[2] = {0, 0};
int emergencyFd = -1;
int emergencyKey = -2;  // what the prepared bytes were made for
termios emergencyTermios{};

volatile sig_atomic_t resized = 0;
volatile sig_atomic_t continued = 0;
int wakeWriteFd = -1;

void Wake() {
  int saved = errno;
  if (wakeWriteFd >= 0) {
    char byte = 1;
    ssize_t ignored = write(wakeWriteFd, &byte, 1);
    (void)ignored;
  }
  errno = saved;
}

void OnResize(int) {
  resized = 1;
  Wake();
}

void OnContinue(int) {
  continued = 1;
  Wake();
}

void OnEndingSignal(int signalNumber) {
  EmergencyRestore();
  struct sigaction defaults {};
  defaults.sa_handler = SIG_DFL;
  sigemptyset(&defaults.sa_mask);
  sigaction(signalNumber, &defaults, nullptr);
  raise(signalNumber);  // delivered with its default action once this handler returns
}

void InstallHandler(int signalNumber, void (*handler)(int), struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signalNumber, &action, previous);
  // A signal the caller chose to ignore (nohup) stays ignored.
  if (previous->sa_handler == SIG_IGN) sigaction(signalNumber, previous, nullptr);
}

void InstallSignals() {
  for (size_t i = 0; i < kEndingSignals.size(); ++i) {
    InstallHandler(kEndingSignals[i], OnEndingSignal, &term.previous[i]);
  }
  InstallHandler(SIGWINCH, OnResize, &term.previous[kEndingSignals.size()]);
  InstallHandler(SIGCONT, OnContinue, &term.previous[kEndingSignals.size() + 1]);
}

void RestoreSignals() {
  for (size_t i = 0; i < kEndingSignals.size(); ++i) {
    sigaction(kEndingSignals[i], &term.previous[i], nullptr);
  }
  sigaction(SIGWINCH, &term.previous[kEndingSignals.size()], nullptr);
  sigaction(SIGCONT, &term.previous[kEndingSignals.size() + 1], nullptr);
}

// Suspending. Raw mode turns the terminal's signal keys off, so Ctrl-Z
// arrives as the key 26 and is taken out of the keys read. The whole job
// stops, as the shell would stop it (a script that runs us stops with us),
// with the terminal given back as at the end of a run; fg continues it, and
// the return (SIGCONT) redraws the whole screen. SIGTSTP from outside is
// taken the same way. A job that nobody could bring back is never stopped:
// when SIGTSTP was ignored at the start, or when the leader of our process
// group blocks or ignores it (a mail reader waiting for its editor), Ctrl-Z
// does nothing.
constexpr uint8_t kSuspendKey = 26;
constexpr int kSuspendBit = SIGTSTP - 1;  // in the signal masks of /proc/PID/status
struct sigaction previousSuspend {};
bool suspendAllowed = false;

void OnSuspendSignal(int) {
  int saved = errno;
  if (emergencyArmed) {
    int current = emergencyCurrent;
    ssize_t ignored = write(emergencyFd, emergencyBytes[current], emergencyLength[current]);
    (void)ignored;
    tcsetattr(emergencyFd, TCSANOW, &emergencyTermios);
  }
  struct sigaction defaults {}, ours{};
  defaults.sa_handler = SIG_DFL;
  sigemptyset(&defaults.sa_mask);
  sigaction(SIGTSTP, &defaults, &ours);
  sigset_t suspend;
  sigemptyset(&suspend);
  sigaddset(&suspend, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &suspend, nullptr);
  raise(SIGTSTP);  // the process stops here until it is continued
  sigprocmask(SIG_BLOCK, &suspend, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  continued = 1;  // raw mode and the redraw follow in the normal flow
  Wake();
  errno = saved;
}

void InstallSuspend() {
  struct sigaction action {};
  action.sa_handler = OnSuspendSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTSTP, &action, &previousSuspend);
  suspendAllowed = previousSuspend.sa_handler != SIG_IGN;
  if (!suspendAllowed) sigaction(SIGTSTP, &previousSuspend, nullptr);
}

void RestoreSuspend() { sigaction(SIGTSTP, &previousSuspend, nullptr); }

bool MaskHasSuspend(const std::string& hexMask) {
  unsigned long long mask = std::strtoull(hexMask.c_str(), nullptr, 16);
  return (mask >> kSuspendBit) & 1;
}

// Whether the leader of our process group would stop on SIGTSTP. Without
// /proc it is taken that it would.
bool GroupLeaderStops() {
  pid_t leader = getpgrp();
  if (leader == getpid()) return true;
  std::ifstream status("/proc/" + std::to_string(leader) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    bool mask = line.rfind("SigBlk:", 0) == 0 || line.rfind("SigIgn:", 0) == 0;
    if (mask && MaskHasSuspend(line.substr(7))) return false;
  }
  return true;
}

// Takes the suspend keys out of the keys from index `from` on (where a read
// began, so at a key's start); the byte after a 0 is a scan code.
bool TakeSuspendKeys(std::deque<uint8_t>& keys, size_t from) {
  bool found = false;
  for (size_t i = from; i < keys.size();) {
    if (keys[i] == 0) {
      i += 2;
    } else if (keys[i] == kSuspendKey) {
      keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i));
      found = true;
    } else {
      ++i;
    }
  }
  return found;
}

termios MakeRaw(termios mode) {
  mode.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  mode.c_lflag &= ~(ECHO | ECHONL | ICANON | IEXTEN);
  mode.c_lflag |= ISIG;
  mode.c_cc[VINTR] = 3;
  mode.c_cc[VQUIT] = _POSIX_VDISABLE;
  mode.c_cc[VSUSP] = _POSIX_VDISABLE;
  mode.c_cflag &= ~(CSIZE | PARENB);
  mode.c_cflag |= CS8;
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

// One write per frame; only a terminal that stops taking output (flow
// control, a stalled connection) splits it. A lost write means the picture
// of the terminal is wrong, so the next frame redraws everything.
void WriteAll(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(term.fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    pollfd out{term.fd, POLLOUT, 0};
    bool canWait = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    if (!canWait || poll(&out, 1, kWriteStallMs) <= 0) {
      term.render.valid = false;
      return;
    }
  }
}

// The bytes change only with the last used row and the terminal's size.
void UpdateEmergencyBytes() {
  int key = term.render.valid ? LastUsedRow(term.render) * 1000003 + term.render.width * 1009 +
                                    term.render.height
                              : -1;
  if (key == emergencyKey && emergencyLength[emergencyCurrent] > 0) return;
  emergencyKey = key;
  std::string bytes = CloseSequence(term.render, term.caps);
  if (bytes.size() > kEmergencyCapacity) bytes = term.caps.resetAttrs + term.caps.showCursor;
  int next = 1 - emergencyCurrent;
  std::memcpy(emergencyBytes[next], bytes.data(), bytes.size());
  emergencyLength[next] = static_cast<sig_atomic_t>(bytes.size());
  emergencyCurrent = next;
}

void ReadSize() {
  winsize size{};
  bool known = ioctl(term.fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0;
  if (known) {
    ResizeTerminal(term.render, size.ws_col, size.ws_row);
  } else {
    ResizeTerminal(term.render, kColumns, kRows);
  }
}

void DrawLastFrame() {
  if (!term.haveFrame) return;
  WriteAll(RenderFrame(term.render, term.lastFrame, term.caps));
  UpdateEmergencyBytes();
}

// Resizes and a return from a stop (the shell may have changed the terminal
// meanwhile) make the next frame a full redraw.
bool HandleEvents() {
  bool changed = false;
  if (continued) {
    continued = 0;
    tcsetattr(term.fd, TCSANOW, &term.raw);
    WriteAll(term.caps.keypadOn);
    term.render = RenderState{};
    ReadSize();
    changed = true;
  }
  if (resized) {
    resized = 0;
    ReadSize();
    changed = true;
  }
  return changed;
}

void Suspend() {
  if (!suspendAllowed || !GroupLeaderStops()) return;
  kill(0, SIGTSTP);  // our own handler runs before kill returns
  if (HandleEvents()) DrawLastFrame();
}

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void DrainWakePipe() {
  char buffer[64];
  while (read(term.wakePipe[0], buffer, sizeof buffer) > 0) {
  }
}

void CloseDescriptors() {
  for (int& fd : term.wakePipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  wakeWriteFd = -1;
  if (term.fd >= 0) close(term.fd);
  term.fd = -1;
}

void RestoreAtExit() { Close(); }

bool OpenTty() {
  term.fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (term.fd < 0) return false;
  if (!isatty(term.fd) || tcgetattr(term.fd, &term.saved) != 0 ||
      !LoadCaps(term.fd, &term.caps, &unusableReason) ||
      pipe2(term.wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    CloseDescriptors();
    return false;
  }
  wakeWriteFd = term.wakePipe[1];
  return true;
}

bool SameAsLastFrame(const Frame& frame) {
  const Frame& last = term.lastFrame;
  return term.haveFrame && term.render.valid && frame.cursorVisible == last.cursorVisible &&
         frame.insertShape == last.insertShape && frame.cursorColumn == last.cursorColumn &&
         frame.cursorRow == last.cursorRow && frame.screen->bytes == term.lastScreen.bytes;
}

}  // namespace

bool Open() {
  if (term.open) return true;
  term = Terminal{};
  unusableReason.clear();
  if (!OpenTty()) return false;
  term.raw = MakeRaw(term.saved);
  // TCSANOW keeps keys typed ahead, as the PC's keyboard buffer does.
  if (tcsetattr(term.fd, TCSANOW, &term.raw) != 0) {
    CloseDescriptors();
    return false;
  }
  term.decoder.bindings = &term.caps.keys;
  emergencyFd = term.fd;
  emergencyTermios = term.saved;
  emergencyKey = -2;
  resized = 0;
  continued = 0;
  InstallSignals();
  InstallSuspend();
  if (!atExitRegistered) atExitRegistered = std::atexit(RestoreAtExit) == 0;
  term.open = true;
  ReadSize();
  WriteAll(term.caps.keypadOn);
  UpdateEmergencyBytes();
  emergencyArmed = 1;
  return true;
}

void Close() {
  if (!term.open) return;
  emergencyArmed = 0;
  WriteAll(CloseSequence(term.render, term.caps));
  tcsetattr(term.fd, TCSANOW, &term.saved);
  RestoreSignals();
  RestoreSuspend();
  CloseDescriptors();
  term.open = false;
  term.haveFrame = false;
}

// The console presents before every wait, also every millisecond of an
// animation's delay, so an unchanged frame must cost next to nothing.
void Present(const Frame& frame, FlushReason) {
  if (!term.open) return;
  HandleEvents();
  if (SameAsLastFrame(frame)) return;
  term.lastScreen = *frame.screen;
  term.lastFrame = frame;
  term.lastFrame.screen = &term.lastScreen;
  term.haveFrame = true;
  DrawLastFrame();
}

bool WaitInput(int timeoutMs) {
  if (!term.open) return true;
  int64_t deadline = NowMs() + timeoutMs;
  int wait = timeoutMs;
  for (;;) {
    if (HandleEvents()) DrawLastFrame();
    bool woken = false;
    if (WaitReadable(term.fd, term.wakePipe[0], wait, &woken)) return true;
    if (!woken) return false;
    // A resize or a return from a stop woke the wait: redraw, wait on.
    DrainWakePipe();
    if (timeoutMs >= 0) {
      wait = static_cast<int>(deadline - NowMs());
      if (wait < 0) wait = 0;
    }
  }
}

void ReadKeys(std::deque<uint8_t>& keys, bool* ended) {
  if (!term.open) {
    *ended = true;
    return;
  }
  size_t from = keys.size();
  ReadAndDecode(term.fd, term.decoder, keys, ended);
  if (TakeSuspendKeys(keys, from)) Suspend();
}

void Invalidate() { term.render.valid = false; }

std::string UnusableReason() { return unusableReason; }

bool HasColours() { return term.caps.colours >= 8; }

// Only async-signal-safe calls: tcsetattr and write of bytes prepared by
// the normal flow.
void EmergencyRestore() {
  plain::EmergencyRestore();  // the plain backend may read keys from a terminal too
  if (!emergencyArmed) return;
  emergencyArmed = 0;
  int current = emergencyCurrent;
  ssize_t ignored = write(emergencyFd, emergencyBytes[current], emergencyLength[current]);
  (void)ignored;
  tcsetattr(emergencyFd, TCSANOW, &emergencyTermios);
}

}  // namespace console::terminal
