/*
 * Cleans incoming lines straight into the arena and sorts only the small references to them, so no
 * text moves after it is stored. Add must come before Sort, and Sort before WriteTo when sorted
 * output is wanted. Clear just resets the counters, which lets the next chunk overwrite the same
 * arrays.
 */
#include "sorter/chunk.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "sorter/line_clean.h"
#include "sorter/order.h"

namespace sorter {

namespace {

constexpr int kKeyBytes = 8;

unsigned KeyByte(uint64_t key, int byte) { return static_cast<unsigned>(key >> (8 * byte)) & 0xFF; }

// Least significant byte first; a byte that all keys share costs no pass.
void RadixSortByKey(LineRef* refs, LineRef* scratch, size_t count) {
  // One pass fills all eight histograms; they stay valid because reordering the references does
  // not change how often a byte value occurs.
  uint32_t counts[kKeyBytes][256] = {};
  for (size_t i = 0; i < count; ++i) {
    for (int byte = 0; byte < kKeyBytes; ++byte) ++counts[byte][KeyByte(refs[i].key, byte)];
  }
  LineRef* from = refs;
  LineRef* to = scratch;
  for (int byte = 0; byte < kKeyBytes; ++byte) {
    uint32_t* bucket = counts[byte];
    // Reads element 0, so count must not be zero; Sort returns early for an empty chunk.
    if (bucket[KeyByte(from[0].key, byte)] == count) continue;
    uint32_t start = 0;
    // Turns counts into start positions: counts 3, 0, 2 become 0, 3, 3.
    for (int value = 0; value < 256; ++value) start += std::exchange(bucket[value], start);
    for (size_t i = 0; i < count; ++i) to[bucket[KeyByte(from[i].key, byte)]++] = from[i];
    std::swap(from, to);
  }
  // After an odd number of passes the result lies in scratch.
  if (from != refs) std::memcpy(refs, from, count * sizeof(LineRef));
}

}  // namespace

Chunk::Chunk()
    : arena_(new char[kChunkLines * kMaxLine]),
      refs_(new LineRef[kChunkLines]),
      scratch_(new LineRef[kChunkLines]) {}

void Chunk::Add(std::string_view raw) {
  ++linesRead_;
  char* to = arena_.get() + used_;
  size_t length = CleanLine(raw, to);
  // used_ has not moved, so the next line overwrites a dropped one.
  if (length == 0) return;
  refs_[kept_++] = LineRef{LineKey(std::string_view(to, length)), static_cast<uint32_t>(used_),
                           static_cast<uint32_t>(length)};
  used_ += length;
}

void Chunk::Sort() {
  if (kept_ == 0) return;
  LineRef* refs = refs_.get();
  RadixSortByKey(refs, scratch_.get(), kept_);
  const char* base = arena_.get();
  auto restLess = [base](const LineRef& a, const LineRef& b) {
    return CompareWithEqualKeys(std::string_view(base + a.offset, a.length),
                                std::string_view(base + b.offset, b.length)) < 0;
  };
  for (size_t first = 0, last; first < kept_; first = last) {
    for (last = first + 1; last < kept_ && refs[last].key == refs[first].key;) ++last;
    if (last - first > 1) std::sort(refs + first, refs + last, restLess);
  }
}

bool Chunk::WriteTo(LineWriter& out) const {
  for (size_t i = 0; i < kept_; ++i) {
    if (!out.Append(Line(i))) return false;
  }
  return out.Flush();
}

void Chunk::Clear() { used_ = kept_ = linesRead_ = 0; }

}  // namespace sorter
