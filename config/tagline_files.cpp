// The two lists of tagline-file slots and the editing of one slot. The slot
// edited last becomes the database in use.
#include <string>
#include <vector>

#include "config/config_items.h"
#include "config/configuration.h"
#include "config/product.h"
#include "console/banner.h"
#include "console/choose.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/text.h"
#include "console/writers.h"
#include "database/database.h"
#include "platform/error_report.h"

namespace config {

namespace {

constexpr int kNameColumn = 19;
constexpr int kNameWidth = 65;
constexpr int kCaptionWidth = 16;
constexpr size_t kSlotEditLength = 56;

struct SlotList {
  int firstSlot;
  int slotCount;
};

constexpr SlotList kLists[] = {{0, 13}, {13, 12}};

void ShowListNames(const SlotList& list, int y0) {
  for (int i = 0; i < list.slotCount; ++i) {
    const std::string& name = Config().TaglineFiles[list.firstSlot + i];
    console::GotoXY(kNameColumn, y0 + i);
    console::TextColor(console::kYellow);
    console::Write(": ");
    if (name.empty()) {
      console::TextColor(console::kLightRed);
      console::Write("No Filename Assigned");
    } else {
      console::WriteClipped(name, kNameWidth, console::kLightCyan, console::kWhite, false);
    }
  }
}

std::vector<std::string> SlotCaptions(const SlotList& list) {
  std::vector<std::string> captions;
  for (int i = 0; i < list.slotCount; ++i) {
    captions.push_back("Tagline File #" + std::to_string(list.firstSlot + i + 1));
  }
  return captions;
}

// The slot chosen from the list, or -1 after Esc.
int ChooseSlot(const SlotList& list) {
  int y0 = console::WhereY();
  ShowListNames(list, y0);
  console::GotoXY(1, y0);
  std::optional<int> position =
      console::ChooseFromList(list.slotCount - 1, kCaptionWidth, SlotCaptions(list),
                              console::MenuCursor, Config().RippleSpeed);
  console::TextColor(console::kWhite);
  return position ? list.firstSlot + *position : -1;
}

void MakeDatabaseInUse(int slot) {
  database::State().CurrentFileSlot = slot;
  database::SetDatabaseFileName(Config().TaglineFiles[slot]);
}

// "Create? " for a missing tagline file; true when it was created.
bool OfferToCreate(const std::string& name) {
  console::TextColor(console::Role::Refusal);
  console::WriteLn();
  console::Write(name);
  console::WriteLn(" not found!");
  console::WriteLn();
  console::TextColor(console::Role::Prompt);
  console::Write("Create? ");
  if (console::ChooseTwo("Yes", "No", Config().SpotlightSpeed, console::Choice::First) !=
      console::Choice::First) {
    return false;
  }
  console::TextColor(console::kWhite);
  database::CreateDefaultDatabase(name);
  // The new database is not opened for use here: the caller of the menu
  // reopens the database in use afterwards.
  platform::RecordFile& file = database::State().DatabaseFile;
  if (file.IsOpen()) platform::EndRunOnIOError(name, platform::kOpClose, file.Close());
  console::PressAKey();
  return true;
}

// Checks a non-empty name; false when it must be asked for again.
bool AcceptSlotName(std::string& name) {
  console::EnsureDot(name, kTaglineFileMax);
  // The name is checked before the file is looked for, so that no file is
  // ever created under a name that is then refused.
  if (!IsAcceptableFileName(name)) {
    WriteInvalidFileName(name);
    return false;
  }
  return console::FileExists(name) || OfferToCreate(name);
}

}  // namespace

void ShowSlotNames(int list, int y0) { ShowListNames(kLists[list], y0); }

void EditTaglineSlot(int slot, const std::string& slot1Copy) {
  std::string& name = Config().TaglineFiles[slot];
  bool accepted;
  do {
    console::TextColor(console::Role::Label);
    console::WriteLn();
    console::Write("Tagline Filename #" + std::to_string(slot + 1) + ": ");
    EditFileName(name, kSlotEditLength);
    if (name.empty() && slot == 0) name = slot1Copy;
    if (name.empty()) {
      // Slot 1 is never empty, so it takes over as the database in use.
      MakeDatabaseInUse(0);
      return;
    }
    accepted = AcceptSlotName(name);
  } while (!accepted);
  MakeDatabaseInUse(slot);
}

void EditTaglineFileList(int list) {
  const SlotList& slots = kLists[list];
  const std::string slot1Copy = Config().TaglineFiles[0];
  for (;;) {
    if (list == 1) console::MenuCursor = 0;
    int slot = ChooseSlot(slots);
    if (slot < 0) return;
    WriteLines({"The tagline file used if one is not specifed on the command line.",
                "You may include a drive and/or path before the filename."});
    EditTaglineSlot(slot, slot1Copy);
    console::ClrScr();
    console::ShowTitleBanner(ProductName(), VersionText());
  }
}

}  // namespace config
