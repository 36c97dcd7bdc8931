// Sorter input as outside input: any bytes are read as lines (with reads of
// a size the input chooses), cleaned, sorted in chunks, written as runs and
// merged again, all in memory files. Whatever the bytes, every line must
// come out once, no longer than 255 characters, in order.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sorter/chunk.h"
#include "sorter/line_reader.h"
#include "sorter/line_writer.h"
#include "sorter/merge.h"
#include "sorter/order.h"

namespace {

const uint8_t* inputData = nullptr;
size_t inputLeft = 0;
size_t readSize = 1;

// Hands out the fuzz input in pieces of readSize bytes.
ssize_t ReadFuzzInput(int, void* buffer, size_t count) {
  size_t take = std::min({count, inputLeft, readSize});
  std::memcpy(buffer, inputData, take);
  inputData += take;
  inputLeft -= take;
  return static_cast<ssize_t>(take);
}

void Check(bool condition) {
  if (!condition) std::abort();
}

bool IsCleaned(std::string_view line) {
  bool visible = false;
  for (char c : line) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte == 0 || byte == '\t' || byte == 255 || c == '\r' || c == '\n' || byte == 26) return false;
    visible |= byte > ' ';
  }
  return visible && line.back() != ' ';
}

bool InOrder(const std::vector<std::string>& lines) {
  return std::is_sorted(lines.begin(), lines.end(),
                        [](const auto& a, const auto& b) { return sorter::CompareLines(a, b) < 0; });
}

// Sorts the chunk, checks it, and writes it as a run to a memory file.
int WriteRun(sorter::Chunk& chunk, std::vector<std::string>& all) {
  chunk.Sort();
  std::vector<std::string> lines;
  for (size_t i = 0; i < chunk.LinesKept(); ++i) lines.emplace_back(chunk.Line(i));
  for (const std::string& line : lines) Check(IsCleaned(line));
  Check(InOrder(lines));
  all.insert(all.end(), lines.begin(), lines.end());
  int fd = memfd_create("run", 0);
  sorter::LineWriter out(fd, ::write, 4096);
  Check(chunk.WriteTo(out));
  return fd;
}

std::vector<std::string> ReadBack(int fd) {
  lseek(fd, 0, SEEK_SET);
  sorter::LineReader in(fd, ::read, 4096);
  std::vector<std::string> lines;
  std::string_view line;
  while (in.Next(line) == sorter::ReadStatus::kLine) lines.emplace_back(line);
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  readSize = 1 + data[0] % 64;
  inputData = data + 1;
  inputLeft = size - 1;
  sorter::LineReader reader(-1, ReadFuzzInput, 1 + data[0] / 4);
  static sorter::Chunk chunk;
  std::vector<std::string> all;
  std::vector<int> runs;
  std::string_view line;
  chunk.Clear();
  // Small chunks, so that even short inputs make several runs to merge.
  for (size_t inChunk = 0; reader.Next(line) == sorter::ReadStatus::kLine;) {
    Check(line.size() <= sorter::kMaxLine);
    chunk.Add(line);
    if (++inChunk == 7) {
      runs.push_back(WriteRun(chunk, all));
      chunk.Clear();
      inChunk = 0;
    }
  }
  runs.push_back(WriteRun(chunk, all));
  std::vector<std::string> names;
  for (int fd : runs) names.push_back("/proc/self/fd/" + std::to_string(fd));
  int merged = memfd_create("merged", 0);
  sorter::LineWriter out(merged, ::write, 4096);
  Check(sorter::MergeRuns(names, sorter::SystemIo(), out, "merged").ok() && out.Flush());
  std::vector<std::string> result = ReadBack(merged);
  Check(InOrder(result));
  std::sort(all.begin(), all.end());
  std::sort(result.begin(), result.end());
  Check(result == all);
  for (int fd : runs) close(fd);
  close(merged);
  return 0;
}
