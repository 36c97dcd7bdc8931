// What reading outside text costs: a file of a million tagline-length lines
// read line by line as bytes and as outside text (each line checked for
// UTF-8 and converted), in three kinds of text; and code page 437 written
// out as UTF-8.
//
//   cmake --build build --target charset_bench
//   build/bench/charset_bench
//
// The files are written with a fixed pattern into $CHARSET_BENCH_DIR
// (default /tmp/lorvane-charset-bench) and reused.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/charset.h"
#include "platform/text_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLines = 1000000;

std::string Folder() {
  const char* folder = std::getenv("CHARSET_BENCH_DIR");
  return folder != nullptr ? folder : "/tmp/lorvane-charset-bench";
}

// One line of each kind, about 60 characters.
std::string LineOf(const std::string& kind, int n) {
  std::string number = std::to_string(n);
  if (kind == "ascii") return "Tagline number " + number + ": a clean desk is a cluttered drawer.";
  if (kind == "cp437") return "Tagline " + number + ": Caf\x82 \x81" "ber na\x8Bve, gr\x81\xE1" "e aus K\x94ln.";
  return "Tagline " + number + ": Caf\xC3\xA9 \xC3\xBC" "ber na\xC3\xAFve \xE2\x80\x94 s\xE2\x80\x99il pla\xC3\xAEt.";
}

std::string FileOf(const std::string& kind) {
  fs::create_directories(Folder());
  std::string name = Folder() + "/" + kind + ".txt";
  if (!fs::exists(name)) {
    std::ofstream out(name, std::ios::binary);
    for (int n = 0; n < kLines; ++n) out << LineOf(kind, n) << "\n";
  }
  return name;
}

void Read(benchmark::State& state, const std::string& kind, bool outside) {
  std::string name = FileOf(kind);
  int64_t bytes = 0;
  for (auto _ : state) {
    platform::TextFile file;
    file.Assign(name);
    if (outside) file.ReadAsOutsideText();
    file.Reset();
    std::string line;
    while (!file.Eof()) {
      file.ReadLineInto(line, 72);
      bytes += static_cast<int64_t>(line.size());
    }
    file.Close();
  }
  benchmark::DoNotOptimize(bytes);
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(kLines) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
}

void EncodeUtf8(benchmark::State& state) {
  std::string line = LineOf("cp437", 1);
  for (auto _ : state) benchmark::DoNotOptimize(platform::EncodeText(line, platform::TextCharset::Utf8));
}

}  // namespace

BENCHMARK_CAPTURE(Read, ascii_bytes, "ascii", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, ascii_outside, "ascii", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, cp437_bytes, "cp437", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, cp437_outside, "cp437", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, utf8_bytes, "utf8", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, utf8_outside, "utf8", true)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeUtf8);

BENCHMARK_MAIN();
