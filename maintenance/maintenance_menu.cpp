// The maintenance menu: the five whole-database operations, chosen from a
// list under the title banner until ESC. Each operation writes below the
// list; the next pass clears the screen.
#include <string>
#include <vector>

#include "config/configuration.h"
#include "config/product.h"
#include "console/banner.h"
#include "console/choose.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/screen.h"
#include "maintenance/database_files.h"
#include "maintenance/maintenance.h"

namespace maintenance {

namespace {

using namespace console;

enum MenuItem { kSortItem, kDuplicatesItem, kPurgeItem, kImportItem, kExportItem };
constexpr int kLastItem = kExportItem;
constexpr int kMenuWidth = 44;

const std::vector<std::string>& MenuCaptions() {
  static const std::vector<std::string> captions = {
      "Sort Tagline Database",
      "Search For and Remove Duplicate Taglines",
      "Remove Deleted Taglines from Tagline Database",
      "Import Text File into Tagline Database",
      "Export Tagline Database to Text File",
  };
  return captions;
}

void DrawMenuHeading() {
  // Keys typed while the last operation ran (the one that stopped a
  // duplicate search, say) must not choose an item.
  FlushKeys();
  ClrScr();
  ShowTitleBanner(config::ProductName(), config::VersionText());
  TextColor(Role::Heading);
  WriteLn();
  Write("Press ESC to Quit.");
  WriteLn();
  WriteLn();
}

void RunItem(int item) {
  bool sortFailed = false;
  switch (item) {
    case kSortItem:
      ReopenDatabase();
      SortDatabase(sortFailed);
      break;
    case kDuplicatesItem: RemoveDuplicates(true); break;
    case kPurgeItem: PurgeDeleted(true); break;
    case kImportItem: ImportTextFile(); break;
    case kExportItem: ExportTextFile(); break;
    default: break;
  }
}

}  // namespace

void MaintenanceMenu() {
  while (true) {
    DrawMenuHeading();
    std::optional<int> item = ChooseFromList(kLastItem, kMenuWidth, MenuCaptions(), MenuCursor,
                                             config::Config().RippleSpeed);
    if (!item) return;
    RunItem(*item);
  }
}

}  // namespace maintenance
