// A new database holding the five taglines every user starts with.
#include "console/colours.h"
#include "console/console.h"
#include "console/screen.h"
#include "console/writers.h"
#include "database/database.h"
#include "platform/error_report.h"

namespace database {

const char* const kDefaultTaglines[5] = {
    "Lorvane!  The BEST tagline program to have.  ;-)",
    "Daddy, what does 'Formatting Drive C' mean?",
    "I multitask ... I read in the bathroom.",
    "Line noise provided by South Central Bell, Isn't it the greatest?",
    "Why did CNN cancel that cool 'Desert Storm' show?",
};

// Leaves the new file open as DatabaseFile. A failed write (a full disk) is
// reported as "write", with the records written before it whole.
void CreateDefaultDatabase(const std::string& name) {
  DatabaseState& db = State();
  db.DatabaseFile.Assign(name);
  platform::EndRunOnIOError(name, platform::kOpCreate, db.DatabaseFile.Rewrite(kRecordSize));
  db.RecordCount = 0;
  db.RecordBuffer.Deleted = 0;
  console::WriteBullet("Creating tagline database and adding 5 taglines to it.",
                       console::Role::Bullet, console::Role::Notice);
  console::WriteLn();
  console::WriteLn();
  for (const char* tagline : kDefaultTaglines) {
    SetRecordText(db.RecordBuffer, tagline);
    WriteNextRecord();
  }
}

}  // namespace database
