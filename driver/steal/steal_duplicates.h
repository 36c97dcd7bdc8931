// The duplicate test of stealing and the append of a stolen tagline.
#pragma once

#include <string>

namespace driver {

// Full: two line breaks first; compact: the lines at the cursor.
enum class SearchForm { Full, Compact };

// Whether a live record of the database has the candidate's fuzzy key.
// Always false, and nothing shown, when duplicate detection is off. A key
// pressed during the search ends it without a duplicate. Leaves the
// database positioned at its end and the keyboard empty.
bool IsStolenDuplicate(const std::string& candidate, SearchForm form);

// Appends the candidate (cut to 72 characters) as a live record at the end
// of the database and counts it in StolenCount.
void AppendStolen(const std::string& candidate);

}  // namespace driver
