/*
 * Checks that opening a database rewrites records of the old format in place, with their text
 * unscrambled and everything else kept. Each conversion test writes a file, lets OpenDatabase run
 * over it, closes it and compares the bytes then on disk, usually with records built directly in
 * the current format. The scrambling is tested first by itself, since the fixture's OldRecord uses
 * the same function to build its input.
 */
#include <gtest/gtest.h>

#include "console/headless.h"
#include "database/database.h"
#include "tests/database/database_fixture.h"

namespace database_test {
namespace {

using database::RecordState;
using database::State;
using testing_support::ExitCodeOf;

TEST(UnscrambleOldTextTest, XorsEachCharacterWithItsPosition) {
  // Positions count from 1: 'A' is 65 ^ 1 = 64, 'b' is 98 ^ 2 = 96 and 'l' is 108 ^ 3 = 111. XOR
  // undoes itself, so one function works both ways.
  EXPECT_EQ(database::UnscrambleOldText(std::string{64, 96, 111}), "Abl");
  EXPECT_EQ(database::UnscrambleOldText("Abl"), (std::string{64, 96, 111}));
  EXPECT_EQ(database::UnscrambleOldText(""), "");
  std::string full(72, 'q');
  EXPECT_EQ(database::UnscrambleOldText(database::UnscrambleOldText(full)), full);
}

class ConvertOldTest : public DatabaseTest {
 protected:
  std::string OpenAndRead(const std::string& bytes) {
    folder_.WriteFile("LORVANE.TLN", bytes);
    // An empty result means that OpenDatabase returned instead of ending the run.
    EXPECT_EQ(ExitCodeOf(database::OpenDatabase), std::nullopt) << ScreenText();
    EXPECT_EQ(State().DatabaseFile.Close(), 0);
    return folder_.ReadFile("LORVANE.TLN");
  }
};

TEST_F(ConvertOldTest, ConvertsScrambledTextAbl) {
  std::string record = StoredRecord("Abl");
  // The old record is made by hand from known bytes, so this test does not depend on
  // UnscrambleOldText for its input. The checksum stays that of the plain text.
  record[database::kVersionOffset] = 1;
  record[database::kTextOffset] = 64;
  record[database::kTextOffset + 1] = 96;
  record[database::kTextOffset + 2] = 111;
  std::string file = OpenAndRead(record);
  EXPECT_EQ(file, StoredRecord("Abl"));
  EXPECT_NE(ScreenText().find("Converting Tagline file to new format: "), std::string::npos);
  EXPECT_NE(ScreenText().find("100.00% Completed"), std::string::npos) << ScreenText();
}

// Checksum and Deleted are carried over as stored, even when they do not fit.
TEST_F(ConvertOldTest, OneRecordKeepsChecksumAndDeleted) {
  std::string record = OldRecord("Why did CNN cancel that cool 'Desert Storm' show?", 1);
  // Flipping bits makes the checksum wrong for the text; a conversion that calculated it anew
  // would hide the damage and fail the state check below.
  record[database::kChecksumOffset] ^= 0x5A;
  std::string file = OpenAndRead(record);
  ASSERT_EQ(file.size(), 77u);
  database::TaglineRecord converted = RecordAt(file, 0);
  EXPECT_EQ(converted.Version, 2);
  EXPECT_EQ(converted.Text, "Why did CNN cancel that cool 'Desert Storm' show?");
  EXPECT_EQ(file.substr(74, 3), record.substr(74, 3));
  EXPECT_EQ(database::StateOf(converted), RecordState::CorruptedAndDeleted);
  EXPECT_EQ(State().RecordCount, 1);
}

TEST_F(ConvertOldTest, ConvertsEveryRecordOnceOnly) {
  const std::string old = OldRecord("first") + OldRecord("second", 1) + OldRecord("third");
  const std::string current = StoredRecord("first") + StoredRecord("second", 1) + StoredRecord("third");
  EXPECT_EQ(OpenAndRead(old), current);
  EXPECT_EQ(State().RecordCount, 3);
  // Clears the first pass's message off the screen, so that the search below sees only the second
  // open.
  console::headless::Start();
  EXPECT_EQ(OpenAndRead(current), current);
  EXPECT_EQ(ScreenText().find("Converting"), std::string::npos);
}

// A conversion cut short leaves record 0 in the old format and the records
// done in the new one; the next open finishes the rest without scrambling
// the finished records again.
TEST_F(ConvertOldTest, InterruptedConversionIsFinishedAtTheNextOpen) {
  // XORing "second" again would scramble it, so the format byte of each record has to decide, not
  // that of the first alone.
  const std::string halfDone = OldRecord("first") + StoredRecord("second") + OldRecord("third");
  EXPECT_EQ(OpenAndRead(halfDone),
            StoredRecord("first") + StoredRecord("second") + StoredRecord("third"));
}

}  // namespace
}  // namespace database_test
