#include <algorithm>

#include "database/tagline_record.h"
#include "maintenance/duplicate_key.h"
#include "maintenance/maintenance.h"

namespace maintenance {

namespace {

constexpr uint8_t kFirstKept = 65;   // 'A'
constexpr uint8_t kLastKept = 122;   // 'z'; the six characters from '[' to '`' stay too

uint8_t UpCase(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 32) : c; }

}  // namespace

void DuplicateKeyInto(std::string_view text, bool fuzzy, std::string& key) {
  key.clear();
  size_t length = std::min<size_t>(text.size(), database::kMaxTextLength);
  for (size_t i = 0; i < length; ++i) {
    uint8_t c = UpCase(static_cast<uint8_t>(text[i]));
    if (!fuzzy || (c >= kFirstKept && c <= kLastKept)) key.push_back(static_cast<char>(c));
  }
}

std::string DuplicateKey(const std::string& text, bool fuzzy) {
  std::string key;
  DuplicateKeyInto(text, fuzzy, key);
  return key;
}

}  // namespace maintenance
