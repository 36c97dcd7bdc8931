// The index behind the duplicate test of stealing: the duplicate keys of the
// live records of the database, each with the first record that holds it.
// It stores hashes, not keys (a million keys would cost some 100 MB), so a
// hit is only a record to look at: the caller confirms it against the key
// text of that record. Records are added in ascending order, and a hash met
// again is kept aside with its record, so that even two different keys with
// one hash are told apart and the first record of each is found.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace driver {

// One slot of the table: the hash in two halves keeps it at 12 bytes, and
// hash and record share a cache line (the walk over a million records is
// one cache miss per record, here).
struct KeySlot {
  uint32_t hashLow = 0;
  uint32_t hashHigh = 0;
  int32_t record = 0;
  uint64_t Hash() const { return uint64_t{hashHigh} << 32 | hashLow; }
};

struct KeyIndex {
  std::vector<KeySlot> slots;  // open addressing; hash 0 marks a free slot
  size_t used = 0;
  // Later records whose hash was indexed already, in ascending order.
  std::vector<std::pair<uint64_t, int32_t>> repeats;
  // The records 0 .. covered - 1 of the file have been added.
  int64_t covered = 0;
};

uint64_t KeyHash(std::string_view key);

// Makes room for count keys at once, so that a pass over the database does
// not rebuild the table as it grows.
void ReserveKeys(KeyIndex& index, size_t count);

// REQUIRES: record is above every record added before.
void AddKey(KeyIndex& index, uint64_t hash, int32_t record);

// The first record added with hash for which holdsKey is true, or -1.
int64_t FindKey(const KeyIndex& index, uint64_t hash,
                const std::function<bool(int32_t)>& holdsKey);

}  // namespace driver
