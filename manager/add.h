// A and Ins: a new tagline, appended to the database.
#pragma once

namespace manager {

void AddTagline();

}  // namespace manager
