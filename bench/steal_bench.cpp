// The duplicate search of stealing in the program's process: one search
// through every record, as a plain search makes it for each candidate,
// against 1,000 searches through the index (the first of them reading the
// database once and building it). Candidates are new taglines, the worst
// case of the plain search: it reads to the end every time.
//
//   steal_bench [--benchmark_...]     database: $STEAL_BENCH_DIR/CPPBENCH.TLN
//                                     (default /tmp/lorvane-steal-bench), made
//                                     once, 1,000,000 records, fixed seed
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/configuration.h"
#include "console/console.h"
#include "console/effects.h"
#include "console/headless.h"
#include "database/database.h"
#include "database/tagline_record.h"
#include "driver/steal/steal.h"
#include "driver/steal/steal_duplicates.h"
#include "maintenance/duplicate_key.h"

namespace {

constexpr int64_t kRecords = 1000000;
constexpr int kCandidates = 1000;
constexpr uint64_t kSeed = 1994;

// Random syllable taglines; a fixed seed gives the same database each time.
struct Taglines {
  uint64_t state = kSeed;
  uint32_t Next(uint32_t below) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(state >> 33) % below;
  }
  std::string Make() {
    static const char* const kSyllables[] = {"ba", "ke", "di", "lo", "mu", "na", "re", "si", "to", "zu",
                                             "fa", "ge", "hi", "jo", "pu", "va", "we", "xi", "yo", "cu"};
    std::string text;
    int words = 3 + Next(7);
    for (int w = 0; w < words; ++w) {
      if (w > 0) text += ' ';
      int syllables = 1 + Next(3);
      for (int s = 0; s < syllables; ++s) text += kSyllables[Next(20)];
    }
    text[0] = static_cast<char>(text[0] - 32);
    return text.substr(0, 60) + ".";
  }
};

std::string DatabaseName() {
  const char* dir = std::getenv("STEAL_BENCH_DIR");
  std::filesystem::path folder = dir != nullptr ? dir : "/tmp/lorvane-steal-bench";
  std::filesystem::create_directories(folder);
  return (folder / "CPPBENCH.TLN").string();
}

void MakeDatabase(const std::string& name) {
  if (std::filesystem::exists(name) &&
      std::filesystem::file_size(name) == static_cast<uintmax_t>(kRecords * database::kRecordSize)) {
    return;
  }
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  Taglines taglines;
  for (int64_t n = 0; n < kRecords; ++n) {
    database::RecordBytes bytes = database::EncodeRecord(database::NewRecord(taglines.Make()));
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
}

// Candidates that no record holds: the generator's texts with a word of
// their own.
std::vector<std::string> Candidates() {
  Taglines taglines;
  taglines.state = kSeed + 1;
  std::vector<std::string> candidates;
  for (int i = 0; i < kCandidates; ++i) candidates.push_back(taglines.Make() + " Stolen quux.");
  return candidates;
}

void OpenBenchDatabase() {
  static bool open = false;
  if (open) return;
  console::headless::Start();
  config::Config() = config::DefaultConfig();
  std::string name = DatabaseName();
  MakeDatabase(name);
  database::SetDatabaseFileName(name);
  database::OpenDatabase();
  open = true;
}

// What the plain search does for one candidate: every record read, shown on
// the progress bar, keyed and compared, and the keyboard looked at.
bool PlainSearch(const std::string& key) {
  std::string recordKey;
  int64_t total = database::CountRecords();
  database::SeekRecord(0);
  for (int64_t n = 0; n < total; ++n) {
    database::ReadNextRecord();
    console::ShowProgress(n + 1, total, 34, 10);
    const database::TaglineRecord& record = database::State().RecordBuffer;
    if (record.Deleted == 0) {
      maintenance::DuplicateKeyInto(record.Text, true, recordKey);
      if (recordKey == key) return true;
    }
    if (console::KeyPressed()) return false;
  }
  return false;
}

void BM_PlainSearchOfOneCandidate(benchmark::State& state) {
  OpenBenchDatabase();
  std::string key;
  maintenance::DuplicateKeyInto(Candidates()[0], true, key);
  for (auto _ : state) benchmark::DoNotOptimize(PlainSearch(key));
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(kRecords),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PlainSearchOfOneCandidate)->Unit(benchmark::kMillisecond);

void BM_IndexedSearchesOf1000Candidates(benchmark::State& state) {
  OpenBenchDatabase();
  const std::vector<std::string> candidates = Candidates();
  for (auto _ : state) {
    driver::StealingState() = driver::StealState{};
    int found = 0;
    for (const std::string& candidate : candidates) {
      found += driver::IsStolenDuplicate(candidate, driver::SearchForm::Compact);
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_IndexedSearchesOf1000Candidates)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
