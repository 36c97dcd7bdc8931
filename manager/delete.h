// D and Del: the record under the cursor marked deleted.
#pragma once

namespace manager {

void DeleteCurrentTagline();

}  // namespace manager
