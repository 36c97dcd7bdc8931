// The cost of drawing the idle ripple animation: a 60-character red text with
// a five-letter window of light red, yellow, white, yellow, light red sweeping
// back and forth, one step per frame, 50 frames a second at speed 20.
//
//   terminal_bench                  renderer only: CPU and bytes per frame
//   terminal_bench --live=SECONDS [--wait=MS]
//                                   the real terminal backend on /dev/tty,
//                                   waiting between frames as the console does
//                                   (a Present and an input wait of MS ms until
//                                   the frame's 20 ms are over; 20 by default,
//                                   one wait per frame as the ripple makes it),
//                                   reports the share of one core used
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/backend.h"
#include "console/screen.h"
#include "console/terminal_caps.h"
#include "console/terminal_render.h"

namespace {

using namespace console;

constexpr int kTextLength = 60;
constexpr int kTextColumn = 10;
constexpr int kTextRow = 12;
constexpr int kDelaysPerFrame = 20;  // speed 20: twenty 1 ms delays

// The ripple sweep: head runs 2 .. L-4 and back to 1, as the console's sweep.
struct Ripple {
  ScreenBuffer screen;
  int head = 1;
  int direction = 1;

  Ripple() {
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) {
        screen.Char(column, row) = ' ';
        screen.Attr(column, row) = 0x07;
      }
    }
    const char* text = "Lorvane keeps taglines for the messages you write each day..";
    for (int i = 0; i < kTextLength; ++i) screen.Char(kTextColumn + i, kTextRow) = text[i];
    // a frame around it, as a menu has
    for (int column = 1; column <= kColumns; ++column) {
      screen.Char(column, 1) = 205;
      screen.Char(column, kRows) = 205;
    }
  }

  void Step() {
    head += direction;
    if (head >= kTextLength - 4) direction = -1;
    if (head <= 1) direction = 1;
    static const uint8_t kWindow[5] = {kLightRed, kYellow, kWhite, kYellow, kLightRed};
    for (int i = 1; i <= kTextLength; ++i) {
      bool inWindow = i >= head && i < head + 5;
      screen.Attr(kTextColumn + i - 1, kTextRow) = inWindow ? kWindow[i - head] : uint8_t{kRed};
    }
  }

  Frame Now(bool cursorVisible) {
    return Frame{&screen, 1, kRows, cursorVisible, false, 0};
  }
};

void RenderRipple(benchmark::State& state, int colours, bool cursorVisible) {
  terminal::TermCaps caps = terminal::AnsiCaps(colours);
  terminal::RenderState render;
  Ripple ripple;
  terminal::RenderFrame(render, ripple.Now(cursorVisible), caps);
  size_t bytes = 0;
  for (auto _ : state) {
    ripple.Step();
    std::string out = terminal::RenderFrame(render, ripple.Now(cursorVisible), caps);
    bytes += out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}

void BM_RippleFrame16Colours(benchmark::State& state) { RenderRipple(state, 16, false); }
void BM_RippleFrame8Colours(benchmark::State& state) { RenderRipple(state, 8, false); }
void BM_RippleFrameCursorShown(benchmark::State& state) { RenderRipple(state, 16, true); }

void BM_UnchangedFrame(benchmark::State& state) {
  terminal::TermCaps caps = terminal::AnsiCaps(16);
  terminal::RenderState render;
  Ripple ripple;
  terminal::RenderFrame(render, ripple.Now(false), caps);
  for (auto _ : state) {
    std::string out = terminal::RenderFrame(render, ripple.Now(false), caps);
    benchmark::DoNotOptimize(out);
  }
}

void BM_FullRedraw(benchmark::State& state) {
  terminal::TermCaps caps = terminal::AnsiCaps(16);
  Ripple ripple;
  size_t bytes = 0;
  for (auto _ : state) {
    terminal::RenderState render;
    std::string out = terminal::RenderFrame(render, ripple.Now(false), caps);
    bytes += out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}

BENCHMARK(BM_RippleFrame16Colours);
BENCHMARK(BM_RippleFrame8Colours);
BENCHMARK(BM_RippleFrameCursorShown);
BENCHMARK(BM_UnchangedFrame);
BENCHMARK(BM_FullRedraw);

struct CpuTime {
  double user, system;
};

CpuTime CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return CpuTime{seconds(usage.ru_utime), seconds(usage.ru_stime)};
}

// The animation as the program runs it: after each step, twenty 1 ms waits
// for a key, each preceded by a Present (the console draws before every wait).
int RunLive(double seconds, int waitMs) {
  if (!terminal::Open()) {
    std::fprintf(stderr, "no terminal\n");
    return 1;
  }
  Ripple ripple;
  CpuTime cpuStart = CpuSeconds();
  auto start = std::chrono::steady_clock::now();
  long frames = 0;
  double elapsed = 0;
  while (elapsed < seconds) {
    ripple.Step();
    for (int waited = 0; waited < kDelaysPerFrame; waited += waitMs) {
      terminal::Present(ripple.Now(false), FlushReason::Delay);
      terminal::WaitInput(waitMs);
    }
    ++frames;
    elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  CpuTime cpuEnd = CpuSeconds();
  double user = cpuEnd.user - cpuStart.user;
  double system = cpuEnd.system - cpuStart.system;
  terminal::Close();
  std::printf("live: %ld frames in %.2f s (%.1f frames/s), CPU user %.3f s + system %.3f s"
              " = %.2f %% of one core\n",
              frames, elapsed, frames / elapsed, user, system, 100.0 * (user + system) / elapsed);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  double liveSeconds = 0;
  int waitMs = kDelaysPerFrame;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--live=", 7) == 0) liveSeconds = std::atof(argv[i] + 7);
    if (std::strncmp(argv[i], "--wait=", 7) == 0) waitMs = std::max(1, std::atoi(argv[i] + 7));
  }
  if (liveSeconds > 0) return RunLive(liveSeconds, waitMs);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
