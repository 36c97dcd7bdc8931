// S: a search of the database for the search text.
#pragma once

namespace manager {

void SearchDatabase();

}  // namespace manager
