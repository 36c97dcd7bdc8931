#include "driver/steal/steal_key_index.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using driver::AddKey;
using driver::FindKey;
using driver::KeyIndex;

// Keys by record, so a test can say which records hold a key, whatever hash
// they were filed under.
struct Records {
  std::map<int32_t, std::string> keys;
  auto Holds(const std::string& key) const {
    return [this, key](int32_t record) { return keys.at(record) == key; };
  }
};

TEST(StealKeyIndex, FindsTheFirstRecordOfAKey) {
  KeyIndex index;
  Records records;
  for (int32_t n = 0; n < 5000; ++n) {
    std::string key = "KEY" + std::to_string(n % 1000);
    records.keys[n] = key;
    AddKey(index, driver::KeyHash(key), n);
  }
  for (int n : {0, 1, 499, 999}) {
    std::string key = "KEY" + std::to_string(n);
    EXPECT_EQ(FindKey(index, driver::KeyHash(key), records.Holds(key)), n);
  }
  EXPECT_EQ(FindKey(index, driver::KeyHash("ELSE"), records.Holds("ELSE")), -1);
  EXPECT_EQ(FindKey(KeyIndex{}, 7, records.Holds("KEY1")), -1);
}

// Different keys under one hash: each is still found at its first record.
TEST(StealKeyIndex, TellsKeysOfOneHashApart) {
  KeyIndex index;
  Records records;
  records.keys = {{2, "ALPHA"}, {5, "BETA"}, {6, "ALPHA"}, {9, "BETA"}, {11, "GAMMA"}};
  for (const auto& [record, key] : records.keys) AddKey(index, 42, record);
  EXPECT_EQ(FindKey(index, 42, records.Holds("ALPHA")), 2);
  EXPECT_EQ(FindKey(index, 42, records.Holds("BETA")), 5);
  EXPECT_EQ(FindKey(index, 42, records.Holds("GAMMA")), 11);
  EXPECT_EQ(FindKey(index, 42, records.Holds("DELTA")), -1);
  EXPECT_EQ(FindKey(index, 43, records.Holds("ALPHA")), -1);
}

}  // namespace
