// D and Del: the record under the cursor is marked deleted at once, without
// a question; it stays in the file, shown with its marker, until a purge.
#include "manager/delete.h"

#include "database/database.h"
#include "manager/window.h"

namespace manager {

void DeleteCurrentTagline() {
  if (database::State().RecordCount == 0) return;
  database::MarkDeleted(CurrentRecord());
  CursorStep();
  FillWindow();
}

}  // namespace manager
