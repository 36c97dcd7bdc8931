// The duplicate key written into a string the caller keeps, so that a pass
// over a whole database computes its keys without allocating.
#pragma once

#include <string>
#include <string_view>

namespace maintenance {

// DuplicateKey of text (its first 72 characters) into key.
void DuplicateKeyInto(std::string_view text, bool fuzzy, std::string& key);

}  // namespace maintenance
