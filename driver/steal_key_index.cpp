// A flat hash table of 12 bytes a slot, kept at most half full, so a
// million-record database costs about 24 MB while it is searched.
#include "driver/steal_key_index.h"

#include <functional>

namespace driver {

namespace {

constexpr size_t kFirstCapacity = 1024;
constexpr uint64_t kFreeSlot = 0;

size_t SlotOf(const KeyIndex& index, uint64_t hash) { return hash & (index.hashes.size() - 1); }

// The slot holding hash, or the free slot where it would go.
size_t Probe(const KeyIndex& index, uint64_t hash) {
  size_t slot = SlotOf(index, hash);
  while (index.hashes[slot] != kFreeSlot && index.hashes[slot] != hash) {
    slot = (slot + 1) & (index.hashes.size() - 1);
  }
  return slot;
}

void Place(KeyIndex& index, uint64_t hash, int32_t record) {
  size_t slot = Probe(index, hash);
  index.hashes[slot] = hash;
  index.records[slot] = record;
}

void Grow(KeyIndex& index) {
  std::vector<uint64_t> hashes = std::move(index.hashes);
  std::vector<int32_t> records = std::move(index.records);
  size_t capacity = hashes.empty() ? kFirstCapacity : hashes.size() * 2;
  index.hashes.assign(capacity, kFreeSlot);
  index.records.assign(capacity, 0);
  for (size_t i = 0; i < hashes.size(); ++i) {
    if (hashes[i] != kFreeSlot) Place(index, hashes[i], records[i]);
  }
}

}  // namespace

uint64_t KeyHash(std::string_view key) {
  uint64_t hash = std::hash<std::string_view>{}(key);
  return hash == kFreeSlot ? 1 : hash;
}

void AddKey(KeyIndex& index, uint64_t hash, int32_t record) {
  if ((index.used + 1) * 2 > index.hashes.size()) Grow(index);
  size_t slot = Probe(index, hash);
  if (index.hashes[slot] == hash) {
    index.repeats.emplace_back(hash, record);
    return;
  }
  index.hashes[slot] = hash;
  index.records[slot] = record;
  ++index.used;
}

// The repeats are looked at only when the first record of the hash holds
// another key, which for a 64-bit hash practically never happens.
int64_t FindKey(const KeyIndex& index, uint64_t hash,
                const std::function<bool(int32_t)>& holdsKey) {
  if (index.hashes.empty()) return -1;
  size_t slot = Probe(index, hash);
  if (index.hashes[slot] != hash) return -1;
  if (holdsKey(index.records[slot])) return index.records[slot];
  for (const auto& [repeatHash, record] : index.repeats) {
    if (repeatHash == hash && holdsKey(record)) return record;
  }
  return -1;
}

}  // namespace driver
