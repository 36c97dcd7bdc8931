#include <algorithm>
#include <array>

#include "console/text.h"
#include "database/tagline_record.h"
#include "maintenance/duplicate_key.h"
#include "maintenance/maintenance.h"

namespace maintenance {

namespace {

constexpr uint8_t kFirstKept = 65;   // 'A'
constexpr uint8_t kLastKept = 122;   // 'z'; the six characters from '[' to '`' stay too
constexpr uint8_t kDropped = 0;      // no kept byte is 0

// Each byte upper-cased (only a to z change), or kDropped when the fuzzy
// key leaves it out. A table, because the duplicate search keys every
// record of the database.
struct KeyTables {
  std::array<uint8_t, 256> exact{};
  std::array<uint8_t, 256> fuzzy{};
  KeyTables() {
    for (int c = 0; c < 256; ++c) {
      uint8_t upper = console::UpCase(static_cast<uint8_t>(c));
      exact[c] = upper;
      fuzzy[c] = upper >= kFirstKept && upper <= kLastKept ? upper : kDropped;
    }
  }
};

const KeyTables& Tables() {
  static const KeyTables tables;
  return tables;
}

}  // namespace

void DuplicateKeyInto(std::string_view text, bool fuzzy, std::string& key) {
  size_t length = std::min<size_t>(text.size(), database::kMaxTextLength);
  const auto* in = reinterpret_cast<const uint8_t*>(text.data());
  char out[database::kMaxTextLength];
  size_t kept = 0;
  if (fuzzy) {
    const std::array<uint8_t, 256>& table = Tables().fuzzy;
    for (size_t i = 0; i < length; ++i) {
      uint8_t c = table[in[i]];
      out[kept] = static_cast<char>(c);  // written always, kept only when not dropped
      kept += c != kDropped;
    }
  } else {
    const std::array<uint8_t, 256>& table = Tables().exact;
    for (size_t i = 0; i < length; ++i) out[i] = static_cast<char>(table[in[i]]);
    kept = length;
  }
  key.assign(out, kept);
}

std::string DuplicateKey(const std::string& text, bool fuzzy) {
  std::string key;
  DuplicateKeyInto(text, fuzzy, key);
  return key;
}

}  // namespace maintenance
