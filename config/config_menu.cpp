// The configuration menu: a list of the fifteen settings with their values
// beside it. Leaving it always saves the record.
#include "config/config_menu.h"

#include <vector>

#include "config/config_file.h"
#include "config/config_items.h"
#include "config/configuration.h"
#include "config/product.h"
#include "console/banner.h"
#include "console/choose.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/writers.h"

namespace config {

namespace {

// A caption's index is its menu position. PlainValue, ShowMenuValues and kScreens use the same
// numbers, so a moved or inserted caption needs the same change in all three, and a new one also
// needs a higher kMenuItems.
const std::vector<std::string> kCaptions = {
    "Taglines Filename (Menu 1)",  "Taglines Filename (Menu 2)", "Import Taglines Filename",
    "Export Taglines Filename",    "Spotlight Effect Speed",     "Ripple Effect Speed",
    "Video Writes",                "Check for Snow",             "Advertisement Under Tagline",
    "Show Number of Taglines",     "Duplicate Detection",        "Monochrome Display",
    "Selection Prompt Default",    "Fuzzy Logic Duplication",    "Opening Screen",
};

constexpr int kValueColumn = 30;
// The longest caption, "Advertisement Under Tagline", has 27 characters, so a list starting at
// column 1 stays clear of the values at column 30.
constexpr int kListWidth = 28;

// firstRun stays true for the whole visit, so the "not found" line comes back on every redraw, not
// just the first.
void DrawMenuScreen(bool firstRun) {
  console::ClrScr();
  console::ShowTitleBanner(ProductName(), VersionText());
  console::WriteLn();
  if (firstRun) {
    console::WriteBullet(State().ConfigFileName, " not found.  Creating...",
                         console::Role::Bullet, console::Role::Notice);
    console::WriteLn();
    console::WriteLn();
  }
}

// One pass of the menu; false after Esc.
bool ChooseAndRunItem(bool firstRun) {
  DrawMenuScreen(firstRun);
  // Taken after the heading is drawn, because the first-run lines push the list further down.
  int y0 = console::WhereY();
  ShowMenuValues(y0);
  // Writing the values moved the cursor; the list has to start on the row of the first value for
  // captions and values to line up.
  console::GotoXY(1, y0);
  std::optional<int> position = console::ChooseFromList(kMenuItems - 1, kListWidth, kCaptions,
                                                        console::MenuCursor, Config().RippleSpeed);
  console::TextColor(console::kWhite);
  if (!position) return false;
  RunMenuItem(*position);
  return true;
}

// Speed 0 means the effect is off; 20 shows as "20".
std::string SpeedValue(uint8_t speed) {
  return speed == 0 ? "Disabled" : std::to_string(speed);
}

std::string YesNo(bool value) { return value ? "Yes" : "No"; }
std::string EnabledDisabled(bool value) { return value ? "Enabled" : "Disabled"; }

// The byte comes from the file unchecked, so a value outside 1 to 3 leaves the column blank.
std::string SelectionValue(uint8_t selection) {
  switch (selection) {
    case 1: return "User Selected";
    case 2: return "Randomly Selected";
    case 3: return "Suggest Tagline";
    default: return "";
  }
}

// The value of every position except the two file names, which are clipped.
std::string PlainValue(int position) {
  const ConfigRecord& c = Config();
  switch (position) {
    case 0:
    case 1: return "See menu";
    case 4: return SpeedValue(c.SpotlightSpeed);
    case 5: return SpeedValue(c.RippleSpeed);
    case 6: return c.DirectVideo ? "Direct" : "BIOS";
    case 7: return YesNo(c.CheckSnow);
    case 8: return YesNo(c.ShowAdvertisement);
    case 9: return YesNo(c.ShowTaglineCount);
    case 10: return YesNo(c.DuplicateDetection);
    case 11: return YesNo(c.Monochrome);
    case 12: return SelectionValue(c.SelectionDefault);
    case 13: return EnabledDisabled(c.FuzzyDuplicates);
    // Reached by position 14; ShowMenuValues handles 2 and 3 itself and never passes them here.
    default: return EnabledDisabled(c.OpeningScreen);
  }
}

}  // namespace

void ShowMenuValues(int y0) {
  // Names start at column 32, behind the colon and blank, so 46 characters end at column 77. The
  // record allows 52 and 60 characters, hence the clipping.
  constexpr int kNameWidth = 46;
  for (int position = 0; position < kMenuItems; ++position) {
    console::GotoXY(kValueColumn, y0 + position);
    console::TextColor(console::kYellow);
    console::Write(": ");
    console::TextColor(console::Role::Value);
    if (position == 2 || position == 3) {
      const std::string& name = position == 2 ? Config().ImportFileName : Config().ExportFileName;
      console::WriteClipped(name, kNameWidth, console::kLightCyan, console::kWhite, false);
    } else {
      console::Write(PlainValue(position));
    }
  }
}

void RunMenuItem(int position) {
  using Screen = void (*)();
  // Indexed by menu position. The lambdas capture nothing, so they convert to plain function
  // pointers while fixing the list number.
  static constexpr Screen kScreens[kMenuItems] = {
      [] { EditTaglineFileList(0); },
      [] { EditTaglineFileList(1); },
      EditImportFileName,
      EditExportFileName,
      EditSpotlightSpeed,
      EditRippleSpeed,
      EditVideoWrites,
      EditCheckSnow,
      EditAdvertisement,
      EditTaglineCount,
      EditDuplicateDetection,
      EditMonochrome,
      EditSelectionDefault,
      EditFuzzyDuplicates,
      EditOpeningScreen,
  };
  if (position >= 0 && position < kMenuItems) kScreens[position]();
}

void ConfigMenu(bool firstRun) {
  // Must come before the read, which reports an error when the file cannot be opened.
  if (firstRun) CreateDefaultConfigFile();
  // The file's record counts inside the menu, not command-line overrides.
  ReadRecordForMenu();
  // Each pass redraws everything, so a changed setting shows its new value at once; Esc in the
  // list ends the loop.
  while (ChooseAndRunItem(firstRun)) {
  }
  SaveConfiguration();
}

}  // namespace config
