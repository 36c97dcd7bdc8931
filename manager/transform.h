// F: the transform screen of the tagline under the cursor.
#pragma once

namespace manager {

void TransformTagline();

}  // namespace manager
