// The headless backend: a key script on a virtual clock, and read-back of the
// cell buffer for tests.
#include "console/headless.h"

#include "console/console.h"
#include "console/console_state.h"
#include "console/cp437.h"

namespace console::headless {

namespace {

// After this long without a scripted key the script counts as ended, so a
// test that runs out of keys in an animation ends instead of hanging.
constexpr int64_t kIdleEndMs = 10 * 60 * 1000;
// A loop that only asks whether a key is waiting, with no wait of its own
// (the spotlight at speed 1), would never move the virtual clock: so many
// empty looks count as a millisecond, and with nothing scripted at all the
// input ends after a very long run of them.
constexpr int kEmptyPollsPerMs = 1000;
constexpr int kEmptyPollsToEnd = 10'000'000;

int emptyPolls = 0;

std::function<void()> keyWaitObserver;

void MoveDueKeys() {
  ConsoleState& s = State();
  bool moved = false;
  while (!s.script.empty() && s.script.front().availableAt <= s.virtualNowMs) {
    s.keys.push_back(s.script.front().code);
    s.script.pop_front();
    moved = true;
  }
  if (moved) s.lastScriptReadMs = s.virtualNowMs;
}

void AdvanceTo(int64_t when) {
  ConsoleState& s = State();
  if (when > s.virtualNowMs) s.virtualNowMs = when;
}

// Counts a look that found no key; see kEmptyPollsPerMs.
void CountEmptyPoll() {
  ConsoleState& s = State();
  ++emptyPolls;
  if (!s.script.empty()) {
    if (emptyPolls % kEmptyPollsPerMs == 0) {
      AdvanceTo(s.virtualNowMs + 1);
      MoveDueKeys();
    }
  } else if (emptyPolls >= kEmptyPollsToEnd) {
    if (keyWaitObserver) keyWaitObserver();
    if (s.script.empty()) s.inputEnded = true;
    emptyPolls = 0;
  }
}

}  // namespace

void Pump(int timeoutMs) {
  ConsoleState& s = State();
  MoveDueKeys();
  if (!s.keys.empty()) {
    emptyPolls = 0;
    return;
  }
  if (timeoutMs == 0) {
    CountEmptyPoll();
    return;
  }
  emptyPolls = 0;
  if (s.script.empty() && keyWaitObserver) keyWaitObserver();
  if (!s.script.empty()) {
    int64_t next = s.script.front().availableAt;
    if (timeoutMs < 0 || next <= s.virtualNowMs + timeoutMs) {
      AdvanceTo(next);
      MoveDueKeys();
      return;
    }
    AdvanceTo(s.virtualNowMs + timeoutMs);
    return;
  }
  if (timeoutMs < 0) {
    s.inputEnded = true;
    return;
  }
  AdvanceTo(s.virtualNowMs + timeoutMs);
  if (s.virtualNowMs - s.lastScriptReadMs > kIdleEndMs) s.inputEnded = true;
}

void Start() {
  InitWith(BackendKind::Headless);
  keyWaitObserver = nullptr;
  emptyPolls = 0;
}

void OnKeyWait(std::function<void()> observer) { keyWaitObserver = std::move(observer); }

void Feed(std::string_view keys) { FeedAfter(0, keys); }

void FeedAfter(int afterMs, std::string_view keys) {
  ConsoleState& s = State();
  int64_t when = s.virtualNowMs + afterMs;
  if (!s.script.empty() && s.script.back().availableAt > when) when = s.script.back().availableAt;
  for (char c : keys) s.script.push_back({when, static_cast<uint8_t>(c)});
  s.inputEnded = false;
  s.readsAfterEnd = 0;
  s.lastScriptReadMs = s.virtualNowMs;
}

std::string Key(uint8_t scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

size_t PendingKeys() { return State().script.size() + State().keys.size(); }

std::string Row(int row) {
  std::string text;
  for (int column = 1; column <= kColumns; ++column) text += static_cast<char>(CharAt(column, row));
  return text;
}

std::string RowTrimmed(int row) {
  std::string text = Row(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string RowUtf8(int row) { return Cp437ToUtf8(RowTrimmed(row)); }

uint8_t CharAt(int column, int row) { return Screen().Char(column, row); }
uint8_t AttrAt(int column, int row) { return Screen().Attr(column, row); }
int ForegroundAt(int column, int row) { return Foreground(AttrAt(column, row)); }
int BackgroundAt(int column, int row) { return Background(AttrAt(column, row)); }

std::string Dump() {
  std::string text;
  for (int row = 1; row <= kRows; ++row) text += RowUtf8(row) + "\n";
  return text;
}

}  // namespace console::headless
