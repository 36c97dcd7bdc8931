// E: editing the tagline under the cursor.
#include <gtest/gtest.h>

#include <string>

#include "database/database.h"
#include "tests/manager/manager_fixture.h"

namespace manager_test {
namespace {

using console::kDown;
using console::kEscape;
using console::kHome;
using screen_expect::TextAt;

// Drives the browser's edit dialog with scripted keys and checks both the screen between keys and
// the bytes left in the database file. Each test writes a small database and lets Browse feed one
// string per wait, so the callback at index i sees the result of keys 0 to i-1. The closing Escape
// leaves the browser.
const std::string kEscKey(1, kEscape);

class EditTest : public ManagerTest {};

TEST_F(EditTest, EditedTextReplacesTheRecord) {
  OpenDatabase(Numbered(3) + Damaged("x"));
  Browse({Key(kDown), "e", Key(kHome) + "Old ", "\r", kEscKey}, [&](size_t i) {
    if (i == 2) {
      EXPECT_TRUE(TextAt(2, 9, "Enter tagline number 2:   Press ESC to abort."));
      EXPECT_TRUE(TextAt(2, 10, "Tagline 2\xB0"));
    }
    if (i == 4) {
      EXPECT_TRUE(TextAt(3, 4, "Old Tagline 2 "));
      EXPECT_FALSE(TextAt(2, 9, "Enter tagline")) << "the dialog is gone";
    }
  });
  database::TaglineRecord edited = RecordOnDisk(1);
  EXPECT_EQ(edited.Text, "Old Tagline 2");
  EXPECT_TRUE(database::IsUsable(edited));
}

TEST_F(EditTest, ShorterTextLeavesNothingOfTheOldOneOnTheScreen) {
  // The fixture sets this to 0 for every test; here the ripple runs, so the redraw after the edit
  // is checked with it on.
  config::Config().RippleSpeed = 1;
  OpenDatabase(Stored("a rather long tagline"));
  // The old text has 21 characters, so 25 backspaces are sure to empty the field.
  Browse({"e", std::string(25, console::kBackspace) + "short\r", kEscKey}, [&](size_t i) {
    if (i == 2) {
      // Offset 2 is column 3, where taglines start; the 22 cells reach one past the end of the old
      // text.
      EXPECT_EQ(console::headless::Row(3).substr(2, 22), "short" + std::string(17, ' '));
    }
  });
}

TEST_F(EditTest, EscapeAndEmptyTextWriteNothing) {
  const std::string bytes = Numbered(2);
  OpenDatabase(bytes);
  // First a changed text is dropped with Escape, then the nine characters of "Tagline 1" are
  // erased and Enter confirms an empty field.
  Browse({"E", "changed" + kEscKey, "E", std::string(12, console::kBackspace) + "\r",
          kEscKey});
  EXPECT_EQ(File(), bytes);
}

TEST_F(EditTest, RefusesACorruptedRecordAndWritesNothing) {
  const std::string bytes = Damaged("damaged");
  OpenDatabase(bytes);
  // The "x" only answers the key wait of the refusal.
  Browse({"E", "x", kEscKey}, [&](size_t i) {
    if (i == 1) {
      EXPECT_TRUE(
          TextAt(2, 10, "You can not edit deleted and/or corrupted taglines.  Press a key..."));
      EXPECT_TRUE(screen_expect::ColoursAt(2, 10, "FFFFFFFF"));
    }
    if (i == 2) {
      EXPECT_TRUE(TextAt(3, 3, kCorruptedMarker));
    }
  });
  EXPECT_EQ(File(), bytes);
}

}  // namespace
}  // namespace manager_test
