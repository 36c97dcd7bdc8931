// The rule by which search and export find taglines.
#pragma once

#include <string>

#include "database/tagline_record.h"

namespace manager {

// Where searchText (upper case) first occurs in the record's upper-cased
// text, counted from 1; 0 when it does not, or when the record is not usable.
int MatchPosition(const database::TaglineRecord& record, const std::string& searchText);

}  // namespace manager
