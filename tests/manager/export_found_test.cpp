// X: exporting the taglines that contain a keyword into another database.
#include <gtest/gtest.h>

#include <string>

#include "manager/export_found.h"
#include "tests/manager/manager_fixture.h"

namespace manager_test {
namespace {

using console::kEscape;
using screen_expect::TextAt;

// Runs the export dialog from keyword to Moved or Copied and compares whole files afterwards. The
// keys pass through the keyword prompt, the file name prompt with its proposed name, and the final
// choice; the hits then go to the target file, and a move also marks them deleted in the source.
// Source and target use the same 77-byte records, so expected contents are built by joining Stored
// and Damaged strings. The refusal tests check that neither file changes.
const std::string kEscKey(1, kEscape);

class ExportTest : public ManagerTest {
 protected:
  // Runs the export with the keyword and the file name typed after the
  // proposal is cleared; answer is "M" (moved) or "C" (copied).
  void Export(const std::string& keyword, const std::string& name, const std::string& answer) {
    // A proposal has at most twelve characters, eight plus ".TLN", so twenty backspaces clear it
    // whatever the keyword was.
    Browse({"X", keyword + "\r", std::string(20, console::kBackspace) + name + "\r",
            answer, kEscKey});
  }
};

TEST(ExportName, ProposalIsTheKeywordsFirstEightCharactersWithUnderscores) {
  // The nine characters are cut to "CAT FOOD" and the blank then becomes an underscore.
  EXPECT_EQ(manager::ProposedExportName("CAT FOODS"), "CAT_FOOD.TLN");
  EXPECT_EQ(manager::ProposedExportName("DOG"), "DOG.TLN");
  // A leading blank counts as one of the characters and is not trimmed.
  EXPECT_EQ(manager::ProposedExportName(" A B"), "_A_B.TLN");
}

TEST_F(ExportTest, DialogProposesTheNameAndCountsTheCopies) {
  OpenDatabase(Stored("cat foods") + Stored("dog") + Stored("CAT FOODS again"));
  // The lone Enter accepts the proposed name, and the command and the answer are typed in lower
  // case to show that both cases work.
  Browse({"x", "cat foods\r", "\r", "c", kEscKey}, [&](size_t i) {
    if (i == 1) {
      EXPECT_TRUE(TextAt(2, 8, "Enter keyword to search for:   Press ESC to abort."));
    }
    if (i == 2) {
      EXPECT_TRUE(
          TextAt(2, 11, "Enter filename to export found taglines to:   Press ESC to abort."));
      EXPECT_TRUE(TextAt(2, 12, "CAT_FOOD.TLN\xB0"));
    }
    if (i == 3) {
      EXPECT_TRUE(TextAt(2, 10, "Taglines should be: Moved \xB3 Copied"));
    }
    if (i == 4) {
      EXPECT_EQ(CursorRow(), 1) << "export leaves the browser where it was";
    }
  });
  ASSERT_TRUE(folder.Exists("CAT_FOOD.TLN"));
  const std::string exported = File("CAT_FOOD.TLN");
  ASSERT_EQ(exported.size(), 2u * 77);
  // The hits are records 0 and 2, which start at bytes 0 and 2 * 77 = 154.
  EXPECT_EQ(exported, File().substr(0, 77) + File().substr(154, 77));
}

TEST_F(ExportTest, AnExistingExportFileKeepsItsRecordsAndTheNewOnesFollow) {
  // One of the existing records is marked deleted, so the test also shows that appending does not
  // tidy up the target.
  const std::string existing = Stored("old one") + Stored("old two", 1);
  folder.WriteFile("CATS.TLN", existing);
  OpenDatabase(Stored("a cat") + Stored("no") + Stored("cat nap"));
  Export("CAT", "CATS.TLN", "C");
  EXPECT_EQ(File("CATS.TLN"), existing + Stored("a cat") + Stored("cat nap"));
  EXPECT_EQ(File(), Stored("a cat") + Stored("no") + Stored("cat nap"))
      << "copying changes nothing";
}

TEST_F(ExportTest, MovingLeavesDeletedRecordsInTheSourceAndValidOnesInTheExport) {
  OpenDatabase(Stored("cat 1") + Stored("dog") + Stored("cat 2") + Stored("cat 3"));
  Export("CAT", "MOVED.TLN", "M");
  const std::string exported = File("MOVED.TLN");
  ASSERT_EQ(exported.size(), 3u * 77);
  // The copies must not carry the deleted mark that the move sets on the source records.
  for (int n = 0; n < 3; ++n) {
    EXPECT_TRUE(database::IsUsable(RecordIn(exported, n))) << n;
  }
  EXPECT_EQ(RecordIn(exported, 2).Text, "cat 3");
  EXPECT_EQ(database::StateOf(RecordOnDisk(0)), database::RecordState::Deleted);
  // The record without the keyword lies between two hits and must stay valid.
  EXPECT_EQ(database::StateOf(RecordOnDisk(1)), database::RecordState::Valid);
  EXPECT_EQ(database::StateOf(RecordOnDisk(2)), database::RecordState::Deleted);
  EXPECT_EQ(database::StateOf(RecordOnDisk(3)), database::RecordState::Deleted);
}

TEST_F(ExportTest, DamagedAndDeletedRecordsAreNotExported) {
  // All three texts contain the keyword, so only the state of a record can keep it out.
  OpenDatabase(Stored("cat gone", 1) + Damaged("cat bad") + Stored("cat ok"));
  Export("CAT", "OUT.TLN", "M");
  EXPECT_EQ(File("OUT.TLN"), Stored("cat ok"));
}

// One refused target: name becomes the suffix of the test name, so it may hold only letters,
// digits and underscores, and bytes is the file's content.
struct NotADatabase {
  const char* name;
  std::string bytes;
};

class ExportRefusalTest : public ExportTest, public ::testing::WithParamInterface<NotADatabase> {};

TEST_P(ExportRefusalTest, RefusesAFileThatIsNotATaglineDatabase) {
  const std::string source = Stored("cat") + Stored("cat too");
  folder.WriteFile("OTHER.TLN", GetParam().bytes);
  OpenDatabase(source);
  // The refusal appears after the Moved or Copied answer, which is why it is looked for at index
  // 4; the blank then answers its key wait.
  Browse({"X", "CAT\r", std::string(20, console::kBackspace) + "OTHER.TLN\r", "M", " ",
          kEscKey},
         [&](size_t i) {
           if (i == 4) {
             EXPECT_TRUE(TextAt(2, 9, "Not a tagline database: OTHER.TLN"));
             EXPECT_TRUE(TextAt(2, 10, "Nothing was exported.  Press a key..."));
           }
         });
  EXPECT_EQ(File("OTHER.TLN"), GetParam().bytes);
  // Moving was chosen, so an unchanged source proves that no record was marked deleted before the
  // target was refused.
  EXPECT_EQ(File(), source);
}

// The first file has 77 + 4 bytes; the second has the right size, so only its first byte can give
// it away.
INSTANTIATE_TEST_SUITE_P(
    Files, ExportRefusalTest,
    ::testing::Values(NotADatabase{"SizeNotAMultipleOf77", Stored("x") + "tail"},
                      NotADatabase{"BadFormatByte", "\x07" + Stored("x").substr(1)},
                      NotADatabase{"Text", "just some text\r\n"}),
    [](const ::testing::TestParamInfo<NotADatabase>& info) {
      return std::string(info.param.name);
    });

TEST_F(ExportTest, InvalidOrEmptyNamesExportNothing) {
  OpenDatabase(Stored("cat"));
  // CON is a reserved device name in DOS and Windows, and "<" in the next name is not allowed in
  // file names there.
  Export("CAT", "CON", "M");
  Export("CAT", "A<B", "M");
  Browse({"X", "CAT\r", std::string(20, console::kBackspace) + "\r", kEscKey});
  Browse({"X", "CAT\r", kEscKey, kEscKey});
  // The folder listing catches a file created under any name, not only under the names typed.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"LORVANE.TLN"});
  EXPECT_TRUE(database::IsUsable(RecordOnDisk(0)));
}

TEST_F(ExportTest, EscapeAtTheKeywordAbortsForTwoSeconds) {
  // The export is called directly, without the browser's loop, so the screen has to be drawn first
  // to have something to restore.
  ShowBrowser(Stored("cat"));
  const console::ScreenBuffer before = console::Screen();
  const int64_t start = console::NowMs();
  console::headless::Feed(kEscKey);
  manager::ExportFoundTaglines();
  EXPECT_GE(console::NowMs() - start, 2000);
  EXPECT_EQ(console::Screen().bytes, before.bytes);
}

}  // namespace
}  // namespace manager_test
