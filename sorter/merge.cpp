#include "sorter/merge.h"

#include <cstdint>
#include <string_view>

#include "sorter/line_reader.h"
#include "sorter/order.h"
#include "sorter/sizes.h"

namespace sorter {

namespace {

struct MergeSlot {
  const std::string* name;
  FileHandle file;
  LineReader reader;
  std::string_view line;
};

using Slots = std::vector<MergeSlot>;

// The heap holds the keys of each run's first sixteen bytes beside its
// number, so most comparisons never look at the lines.
struct HeapEntry {
  uint64_t key;
  uint64_t nextKey;
  uint32_t run;
};

HeapEntry EntryFor(const MergeSlot& slot, size_t run) {
  return HeapEntry{LineKey(slot.line), LineKeyAt(slot.line, 8), static_cast<uint32_t>(run)};
}

// The next line of a run that is not empty.
ReadStatus Advance(MergeSlot& slot) {
  ReadStatus status;
  do {
    status = slot.reader.Next(slot.line);
  } while (status == ReadStatus::kLine && slot.line.empty());
  return status;
}

// A binary heap of the runs that still have lines, smallest line on top,
// equal lines by run number; the run on top may keep its place on a tie
// (ReplaceTop). Sifting goes down to a leaf first and then up, which costs
// about half the comparisons of the usual way when lines sink deep.
class RunHeap {
 public:
  explicit RunHeap(const Slots& slots) : slots_(slots) {}

  bool Empty() const { return entries_.empty(); }
  uint32_t TopRun() const { return entries_[0].run; }
  void Add(const HeapEntry& entry) { entries_.push_back(entry); }
  void Build();
  // The run on top has a new line: it stays on top unless another run has a
  // strictly smaller line.
  void ReplaceTop(const HeapEntry& entry);
  void PopTop();

 private:
  int Compare(const HeapEntry& a, const HeapEntry& b) const;
  bool Before(const HeapEntry& a, const HeapEntry& b) const;
  size_t SmallerChild(size_t child) const;
  void SiftFromTop(const HeapEntry& entry);
  void SiftDown(size_t at);

  const Slots& slots_;
  std::vector<HeapEntry> entries_;
};

int RunHeap::Compare(const HeapEntry& a, const HeapEntry& b) const {
  if (a.key != b.key) return a.key < b.key ? -1 : 1;
  if (a.nextKey != b.nextKey) return a.nextKey < b.nextKey ? -1 : 1;
  return CompareAfterKeys(slots_[a.run].line, slots_[b.run].line, 16);
}

bool RunHeap::Before(const HeapEntry& a, const HeapEntry& b) const {
  int order = Compare(a, b);
  return order != 0 ? order < 0 : a.run < b.run;
}

size_t RunHeap::SmallerChild(size_t child) const {
  bool right = child + 1 < entries_.size() && Before(entries_[child + 1], entries_[child]);
  return child + right;
}

void RunHeap::SiftDown(size_t at) {
  HeapEntry moving = entries_[at];
  for (size_t child = 2 * at + 1; child < entries_.size(); child = 2 * at + 1) {
    child = SmallerChild(child);
    if (!Before(entries_[child], moving)) break;
    entries_[at] = entries_[child];
    at = child;
  }
  entries_[at] = moving;
}

void RunHeap::Build() {
  for (size_t at = entries_.size() / 2; at-- > 0;) SiftDown(at);
}

void RunHeap::SiftFromTop(const HeapEntry& entry) {
  size_t hole = 0;
  for (size_t child = 1; child < entries_.size(); child = 2 * hole + 1) {
    child = SmallerChild(child);
    entries_[hole] = entries_[child];
    hole = child;
  }
  while (hole > 0 && Before(entry, entries_[(hole - 1) / 2])) {
    entries_[hole] = entries_[(hole - 1) / 2];
    hole = (hole - 1) / 2;
  }
  entries_[hole] = entry;
}

void RunHeap::ReplaceTop(const HeapEntry& entry) {
  if (entries_.size() == 1 || Compare(entry, entries_[SmallerChild(1)]) <= 0) {
    entries_[0] = entry;
    return;
  }
  SiftFromTop(entry);
}

void RunHeap::PopTop() {
  HeapEntry last = entries_.back();
  entries_.pop_back();
  if (!entries_.empty()) SiftFromTop(last);
}

Status OpenRuns(const std::vector<std::string>& runs, const FileIo& io, Slots& slots,
                RunHeap& heap) {
  slots.reserve(runs.size());
  for (const std::string& name : runs) {
    FileHandle file = OpenForReading(name);
    if (!file.IsOpen()) return Status::Failed("Error opening ", name);
    int fd = file.fd();
    slots.push_back(MergeSlot{&name, std::move(file), LineReader(fd, io.read, kMergeReadBufferSize), {}});
    ReadStatus first = Advance(slots.back());
    if (first == ReadStatus::kError) return Status::Failed("Error reading ", name);
    if (first == ReadStatus::kLine) heap.Add(EntryFor(slots.back(), slots.size() - 1));
  }
  heap.Build();
  return Status::Ok();
}

}  // namespace

Status MergeRuns(const std::vector<std::string>& runs, const FileIo& io, LineWriter& out,
                 const std::string& outName) {
  Slots slots;
  RunHeap heap(slots);
  Status opened = OpenRuns(runs, io, slots, heap);
  if (!opened.ok()) return opened;
  while (!heap.Empty()) {
    uint32_t run = heap.TopRun();
    MergeSlot& top = slots[run];
    if (!out.Append(top.line)) return Status::Failed("Error writing ", outName);
    ReadStatus next = Advance(top);
    if (next == ReadStatus::kError) return Status::Failed("Error reading ", *top.name);
    if (next == ReadStatus::kEnd) {
      heap.PopTop();
    } else {
      heap.ReplaceTop(EntryFor(top, run));
    }
  }
  return Status::Ok();
}

}  // namespace sorter
