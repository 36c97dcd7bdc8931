/*
 * Looks for a keyword in a record, upper-casing only the record's text, so a keyword with
 * lower-case letters finds nothing.
 */
#include "manager/match.h"

#include "console/text.h"

namespace manager {

int MatchPosition(const database::TaglineRecord& record, const std::string& searchText) {
  int position = console::TextPos(searchText, console::UpCaseText(record.Text));
  if (position == 0 || !database::IsUsable(record)) return 0;
  return position;
}

}  // namespace manager
