// A flat hash table of 12 bytes a slot, kept at most half full, so a
// million-record database costs 24 MB (2^21 slots) while it is searched.
#include "driver/steal/steal_key_index.h"

#include <functional>

namespace driver {

namespace {

constexpr size_t kFirstCapacity = 1024;
constexpr uint64_t kFreeSlot = 0;

size_t Mask(const KeyIndex& index) { return index.slots.size() - 1; }

// The slot holding hash, or the free slot where it would go.
size_t Probe(const KeyIndex& index, uint64_t hash) {
  size_t slot = hash & Mask(index);
  for (uint64_t held; (held = index.slots[slot].Hash()) != kFreeSlot && held != hash;) {
    slot = (slot + 1) & Mask(index);
  }
  return slot;
}

void Place(KeyIndex& index, size_t slot, uint64_t hash, int32_t record) {
  index.slots[slot] = KeySlot{static_cast<uint32_t>(hash), static_cast<uint32_t>(hash >> 32), record};
}

// Half full at most, a power of two.
void Rebuild(KeyIndex& index, size_t capacity) {
  std::vector<KeySlot> old = std::move(index.slots);
  index.slots.assign(capacity, KeySlot{});
  for (const KeySlot& slot : old) {
    if (slot.Hash() != kFreeSlot) Place(index, Probe(index, slot.Hash()), slot.Hash(), slot.record);
  }
}

size_t CapacityFor(size_t count) {
  size_t capacity = kFirstCapacity;
  while (capacity < count * 2) capacity *= 2;
  return capacity;
}

}  // namespace

uint64_t KeyHash(std::string_view key) {
  uint64_t hash = std::hash<std::string_view>{}(key);
  return hash == kFreeSlot ? 1 : hash;
}

void ReserveKeys(KeyIndex& index, size_t count) {
  size_t capacity = CapacityFor(count);
  if (capacity > index.slots.size()) Rebuild(index, capacity);
}

void AddKey(KeyIndex& index, uint64_t hash, int32_t record) {
  if ((index.used + 1) * 2 > index.slots.size()) Rebuild(index, CapacityFor(index.used + 1));
  size_t slot = Probe(index, hash);
  if (index.slots[slot].Hash() == hash) {
    index.repeats.emplace_back(hash, record);
    return;
  }
  Place(index, slot, hash, record);
  ++index.used;
}

// The repeats are looked at only when the first record of the hash holds
// another key, which for a 64-bit hash practically never happens.
int64_t FindKey(const KeyIndex& index, uint64_t hash,
                const std::function<bool(int32_t)>& holdsKey) {
  if (index.slots.empty()) return -1;
  const KeySlot& slot = index.slots[Probe(index, hash)];
  if (slot.Hash() != hash) return -1;
  if (holdsKey(slot.record)) return slot.record;
  for (const auto& [repeatHash, record] : index.repeats) {
    if (repeatHash == hash && holdsKey(record)) return record;
  }
  return -1;
}

}  // namespace driver
