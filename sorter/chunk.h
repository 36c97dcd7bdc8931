// One chunk of an input file: at most kChunkLines lines, cleaned and stored
// one after the other in an arena that is allocated once and reused for every
// chunk, and sorted through small references that carry each line's key:
// a radix sort on the keys, then a comparison sort of each group of equal
// keys on the rest of their lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "sorter/line_reader.h"
#include "sorter/line_writer.h"

namespace sorter {

inline constexpr size_t kChunkLines = 10000;

struct LineRef {
  uint64_t key;
  uint32_t offset;  // into the arena
  uint32_t length;
};

class Chunk {
 public:
  Chunk();

  // Counts a line read from the input and keeps it when cleaning leaves
  // something. REQUIRES: !Full(), raw.size() <= kMaxLine.
  void Add(std::string_view raw);
  bool Full() const { return linesRead_ == kChunkLines; }
  // Lines read into the chunk, dropped ones included.
  size_t LinesRead() const { return linesRead_; }
  size_t LinesKept() const { return kept_; }

  void Sort();
  // Writes the kept lines in their present order; false when a write failed.
  bool WriteTo(LineWriter& out) const;
  void Clear();

  std::string_view Line(size_t index) const {
    return std::string_view(arena_.get() + refs_[index].offset, refs_[index].length);
  }

 private:
  std::unique_ptr<char[]> arena_;
  std::unique_ptr<LineRef[]> refs_;
  std::unique_ptr<LineRef[]> scratch_;  // the radix sort's second array
  size_t used_ = 0;
  size_t kept_ = 0;
  size_t linesRead_ = 0;
};

}  // namespace sorter
