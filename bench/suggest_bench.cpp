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

#include "console/headless.h"
#include "database/database.h"
#include "driver/suggest_search.h"
#include "driver/suggest_words.h"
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

fs::path BenchFolder() {
  const char* dir = std::getenv("SUGGEST_BENCH_DIR");
  return dir != nullptr ? fs::path(dir) : fs::path("/tmp/lorvane-suggest-bench");
}

void PrepareDatabase() {
  fs::create_directories(BenchFolder());
  fs::current_path(BenchFolder());
  std::string name = "TL" + std::to_string(recordCount) + ".TLN";
  if (!fs::exists(name) || fs::file_size(name) != static_cast<uintmax_t>(recordCount) * 77) {
    std::string script = fs::path(__FILE__).parent_path() / "make_database.py";
    std::string command = "python3 '" + script + "' " + name + " " + std::to_string(recordCount);
    if (std::system(command.c_str()) != 0) std::exit(1);
  }
  database::SetDatabaseFileName(name);
}

void OpenDatabase() {
  database::DatabaseState& db = database::State();
  db.DatabaseFile.Assign(db.DatabaseFileName);
  if (db.DatabaseFile.Reset(database::kRecordSize) != 0) std::exit(1);
}

void Search(benchmark::State& state, const driver::WordList& words) {
  console::headless::Start();
  int64_t hits = 0;
  for (auto _ : state) {
    OpenDatabase();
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
  PrepareDatabase();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
