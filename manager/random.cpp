// R: a jump to a record drawn at random from all records, deleted and
// damaged ones included; the user sees it under the cursor.
#include "manager/random.h"

#include "database/database.h"
#include "manager/window.h"
#include "platform/random.h"

namespace manager {

void RandomTagline() {
  const int64_t count = database::CountRecords();
  if (count == 0) return;
  ShowRecordAt(1 + static_cast<int64_t>(platform::RandomBelow(static_cast<uint32_t>(count))));
  FillWindow();
}

}  // namespace manager
