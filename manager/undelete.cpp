// U: the Deleted byte of the record under the cursor goes back to 0. Text
// and checksum stay as stored, so a damaged record stays damaged.
#include "manager/undelete.h"

#include "database/database.h"
#include "manager/window.h"

namespace manager {

void UndeleteCurrentTagline() {
  if (database::State().RecordCount == 0) return;
  database::Undelete(CurrentRecord());
  CursorStep();
  FillWindow();
}

}  // namespace manager
