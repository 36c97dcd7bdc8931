// The browser over a database of a million records, on the headless console:
// what one key costs from the moment it is read until the browser waits for
// the next (the whole loop pass: the command, the window refill, the name,
// slot bar, counter, hint and cursor bar), and what a search and an export
// that run through every record without a hit cost, progress bar and key
// test per record included. The terminal's own drawing, at most every 30 ms
// and only of changed cells, is left out.
//
//   cmake --build build --target manager_bench
//   build/bench/manager_bench [--records=N]
//
// The database is generated once by bench/make_database.py (fixed seed) into
// $MANAGER_BENCH_DIR (default /tmp/lorvane-manager-bench) and reused.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "config/configuration.h"
#include "bench/bench_database.h"
#include "console/headless.h"
#include "database/database.h"
#include "manager/browser.h"
#include "manager/browser_state.h"
#include "manager/export_found.h"
#include "manager/search.h"
#include "platform/io_result.h"

namespace {

namespace fs = std::filesystem;
using console::headless::Key;

long recordCount = 1000000;
constexpr int kKeysPerRun = 1000;
// No generated tagline holds it: the scans run through every record.
constexpr const char* kAbsentText = "XYZZY";

void PrepareDatabase() {
  bench_support::PrepareGeneratedDatabase("MANAGER_BENCH_DIR", "/tmp/lorvane-manager-bench", recordCount);
  config::Config() = config::DefaultConfig();
  config::Config().RippleSpeed = 0;
  config::Config().SpotlightSpeed = 0;
}

// Feeds keys[0], then `repeat` times keys[1], then Escape, one at each wait.
void FeedSession(const std::string& first, const std::string& repeated, int repeat) {
  auto next = std::make_shared<int>(0);
  console::headless::OnKeyWait([first, repeated, repeat, next] {
    int i = (*next)++;
    if (i == 0) {
      console::headless::Feed(first);
    } else if (i <= repeat) {
      console::headless::Feed(repeated);
    } else {
      console::headless::Feed("\x1b");
    }
  });
}

// A browser session: `first` puts the cursor somewhere, then kKeysPerRun
// times the key; the time per key includes the session's start, spread over
// the keys (about 1/1000 of a start each).
void BrowserKey(benchmark::State& state, const std::string& first, const std::string& key) {
  for (auto _ : state) {
    bench_support::OpenGeneratedDatabase();
    console::headless::Start();
    FeedSession(first, key, kKeysPerRun);
    manager::TaglineBrowser();
  }
  if (platform::IOResult() != 0) state.SkipWithError("I/O error");
  state.counters["per_key"] = benchmark::Counter(
      kKeysPerRun, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

const std::string kNoMove = Key(console::kHome);

BENCHMARK_CAPTURE(
    BrowserKey, down_scrolling,
    [] {
      std::string s;
      for (int i = 0; i < 14; ++i) s += Key(console::kDown);
      return s;
    }(),
    Key(console::kDown));
BENCHMARK_CAPTURE(BrowserKey, up_scrolling, Key(console::kEnd),
                  Key(console::kUp));
BENCHMARK_CAPTURE(BrowserKey, page_down, kNoMove, Key(console::kPgDn));
BENCHMARK_CAPTURE(BrowserKey, page_up, Key(console::kEnd), Key(console::kPgUp));
BENCHMARK_CAPTURE(BrowserKey, end_then_home, kNoMove,
                  Key(console::kEnd) + Key(console::kHome));
BENCHMARK_CAPTURE(BrowserKey, random, kNoMove, "R");
BENCHMARK_CAPTURE(BrowserKey, go_to_999999, kNoMove, "G999999\r");

void Scan(benchmark::State& state, void (*command)(), const std::string& keys) {
  for (auto _ : state) {
    bench_support::OpenGeneratedDatabase();
    console::headless::Start();
    manager::State().SearchText.clear();
    console::headless::Feed(keys);
    command();
    std::error_code ignored;
    fs::remove(std::string(kAbsentText) + ".TLN", ignored);
  }
  if (platform::IOResult() != 0) state.SkipWithError("I/O error");
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(recordCount),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK_CAPTURE(Scan, search_without_a_hit, manager::SearchDatabase,
                  std::string(kAbsentText) + "\rB")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Scan, export_without_a_hit, manager::ExportFoundTaglines,
                  std::string(kAbsentText) + "\r\rC")
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--records=", 10) == 0) recordCount = std::atol(argv[i] + 10);
  }
  PrepareDatabase();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
