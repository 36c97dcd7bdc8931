// The search of a suggestion over a database of a million records with ten
// content words, on the headless console (the progress bar is drawn as in a
// run; only the terminal's own drawing, at most every 30 ms, is left out).
//
//   cmake --build build --target suggest_bench
//   build/bench/suggest_bench [--records=N]
//
// The database is generated once by bench/make_database.py (fixed seed) into
// $SUGGEST_BENCH_DIR (default /tmp/lorvane-suggest-bench) and reused.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/bench_database.h"
#include "console/headless.h"
#include "database/database.h"
#include "driver/suggest/suggest_search.h"
#include "driver/suggest/suggest_words.h"
#include "platform/io_result.h"

namespace {

namespace fs = std::filesystem;

long recordCount = 1000000;

// Words of the generator's vocabulary: about 1.4 hits per record.
const driver::WordList kFrequentWords = {"MODEM", "TAGLINE", "SYSOP", "FLOPPY", "COFFEE",
                                         "PACKET", "CARRIER", "CONFIG", "READER", "EDITOR"};
// Words no generated tagline holds: the scan alone.
const driver::WordList kAbsentWords = {"ZEBRA", "GIRAFFE", "WALRUS", "PENGUIN", "BADGER",
                                       "OTTER", "BEAVER", "MOOSE", "LLAMA", "HYENA"};

void Search(benchmark::State& state, const driver::WordList& words) {
  console::headless::Start();
  int64_t hits = 0;
  for (auto _ : state) {
    bench_support::OpenGeneratedDatabase();
    console::headless::Start();
    driver::SearchSuggestions(words);
    hits = static_cast<int64_t>(fs::file_size(driver::kSuggestFileName) / 77);
  }
  if (platform::IOResult() != 0) state.SkipWithError("I/O error");
  state.counters["records"] = static_cast<double>(recordCount);
  state.counters["hits"] = static_cast<double>(hits);
  state.counters["records/s"] =
      benchmark::Counter(static_cast<double>(recordCount), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK_CAPTURE(Search, ten_frequent_words, kFrequentWords)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Search, ten_absent_words, kAbsentWords)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--records=", 10) == 0) recordCount = std::atol(argv[i] + 10);
  }
  bench_support::PrepareGeneratedDatabase("SUGGEST_BENCH_DIR", "/tmp/lorvane-suggest-bench", recordCount);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
