// U: the record under the cursor live again.
#pragma once

namespace manager {

void UndeleteCurrentTagline();

}  // namespace manager
