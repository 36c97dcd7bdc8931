// The message rewrite of -ADD3 (byte copy) and -ADD2 (line copy), checked
// byte for byte on the message file the run leaves.
#include <sys/stat.h>

#include "tests/driver/driver_fixture.h"

namespace driver_test {
namespace {

const std::string kTypical = "Hello\r\nWorld\r\n--- timEd 1.10\r\n * Origin: Home (1:2/3)\r\n";
const std::string kTail = "--- timEd 1.10\r\n * Origin: Home (1:2/3)\r\n";

std::string Padded(const std::string& tagline) {
  std::string line = "... " + tagline;
  return line + std::string(80 - line.size(), ' ');
}

// The block after the body, with the advertisement of a one-record database.
std::string Block(const std::string& tagline, const std::string& end = kCrLf) {
  return end + Padded(tagline) + end + "The Lorvane v1.00 with 1 taglines." + end;
}

class MessageRewriteTest : public DriverTest {
 protected:
  // -ADD2 goes on only when LORVANE.DAT holds another size.
  void PrepareSecondHalf() { folder.WriteFile("LORVANE.DAT", std::string(4, '\xFF')); }

  int Tag(const std::string& addSwitch, const std::string& message,
          const std::string& tagline = "Tag", std::vector<std::string> more = {}) {
    WriteDatabase({tagline});
    folder.WriteFile("MSG.TXT", message);
    if (addSwitch == "-ADD2") PrepareSecondHalf();
    std::vector<std::string> parameters = {addSwitch, "MSG.TXT", "-NOASK"};
    parameters.insert(parameters.end(), more.begin(), more.end());
    return Run(parameters);
  }
};

// One message, what -ADD3 (byte copy) and -ADD2 (line copy) make of it.
struct Layout {
  const char* name;
  std::string message;
  std::string add3;
  std::string add2;
  std::string tagline = "Tag";
};

TEST_F(MessageRewriteTest, PutsTheBlockBetweenBodyAndTail) {
  const std::string k72(72, 'x');
  const std::string origin = " * Origin: Home (1:2/3)\r\n";
  const std::string table = "Scores\r\n-----  -----\r\nAnn    3\r\n-----  -----\r\n";
  const std::string patch = "Fix:\r\n--- a/x.c\r\n+++ b/x.c\r\n@@ -1 +1 @@\r\n-old\r\n+new\r\n";
  // clang-format off
  const Layout layouts[] = {
    {"CR LF", kTypical, "Hello\r\nWorld\r\n" + Block("Tag") + kTail, "Hello\r\nWorld\r\n" + Block("Tag") + kTail},
    {"LF alone", "Hi\nthere\n--- ed\n * Origin: o\n",
     "Hi\nthere\n" + Block("Tag", "\n") + "--- ed\n * Origin: o\n",
     "Hi\nthere\n" + Block("Tag", "\n") + "--- ed\n * Origin: o\n"},
    {"CR alone", "Hi\rthere\r--- ed\r * Origin: o\r",
     "Hi\rthere\r" + Block("Tag", "\r") + "--- ed\r * Origin: o\r",
     "Hi\rthere\r" + Block("Tag", "\r") + "--- ed\r * Origin: o\r"},
    {"no final line end", "Hi\r\nBye", "Hi\r\nBye\r\n" + Block("Tag"), "Hi\r\nBye\r\n" + Block("Tag")},
    {"no final line end after the origin", "Hi\r\n--- ed\r\n * Origin: o",
     "Hi\r\n" + Block("Tag") + "--- ed\r\n * Origin: o\r\n", "Hi\r\n" + Block("Tag") + "--- ed\r\n * Origin: o\r\n"},
    {"a table of rules", table + "--- ed\r\n" + origin,
     table + Block("Tag") + "--- ed\r\n" + origin, table + Block("Tag") + "--- ed\r\n" + origin},
    {"a patch", patch + "--- GoldED+\r\n" + origin,
     patch + Block("Tag") + "--- GoldED+\r\n" + origin, patch + Block("Tag") + "--- GoldED+\r\n" + origin},
    {"text below the origin", "Hello\r\n--- GoldED+\r\n" + origin + "PS: more\r\n",
     "Hello\r\nPS: more\r\n" + Block("Tag") + "--- GoldED+\r\n" + origin,
     "Hello\r\nPS: more\r\n" + Block("Tag") + "--- GoldED+\r\n" + origin},
    {"twelve dashes before the origin", "Hello\r\n------------\r\n" + origin + "PS: more\r\n",
     "Hello\r\n------------\r\nPS: more\r\n" + Block("Tag") + origin,
     "Hello\r\nPS: more\r\n" + Block("Tag") + "------------\r\n" + origin},
    {"text between tearline and origin", "text\r\n--- \r\nmore text\r\n" + origin,
     "text\r\n--- \r\nmore text\r\n" + Block("Tag") + origin,
     "text\r\n--- \r\nmore text\r\n" + Block("Tag") + origin},
    {"an origin mid-message", "A\r\n" + origin + "B\r\n--- ed\r\n",
     "A\r\nB\r\n" + Block("Tag") + origin + "--- ed\r\n", "A\r\nB\r\n" + Block("Tag") + origin + "--- ed\r\n"},
    {"Ctrl-Z at the end", "Hi\r\n--- ed\r\n\x1A\x1A",
     "Hi\r\n" + Block("Tag") + "--- ed\r\n", "Hi\r\n" + Block("Tag") + "--- ed\r\n"},
    {"Ctrl-Z in the middle", "Hi\x1Athere\r\n" + kTail,
     "Hi\x1Athere\r\n" + Block("Tag") + kTail, "Hi\x1Athere\r\n" + Block("Tag") + kTail},
    {"no tearline", "Hi\r\n", "Hi\r\n" + Block("Tag"), "Hi\r\n" + Block("Tag")},
    {"twelve dashes and a tearline at the end", "Hi\r\n------------\r\n--- ed\r\n",
     "Hi\r\n------------\r\n" + Block("Tag") + "--- ed\r\n",
     "Hi\r\n" + Block("Tag") + "------------\r\n--- ed\r\n"},
    {"three dashes alone at the end", "Hi\r\n---\r\n", "Hi\r\n---\r\n" + Block("Tag"), "Hi\r\n" + Block("Tag") + "---\r\n"},
    {"an origin line in any case", "Hi\r\n * oRIGin: Far (2:3/4)\r\n",
     "Hi\r\n" + Block("Tag") + " * oRIGin: Far (2:3/4)\r\n", "Hi\r\n" + Block("Tag") + " * oRIGin: Far (2:3/4)\r\n"},
    {"a tagline of 72 characters gets 4 blanks", "Hi\r\n", "Hi\r\n" + Block(k72), "Hi\r\n" + Block(k72), k72},
    {"an empty tagline gets 76 blanks", "Hi\r\n", "Hi\r\n" + Block(""), "Hi\r\n" + Block(""), ""},
  };
  // clang-format on
  for (const Layout& layout : layouts) {
    for (const char* addSwitch : {"-ADD3", "-ADD2"}) {
      SCOPED_TRACE(std::string(layout.name) + ", " + addSwitch);
      EXPECT_EQ(Tag(addSwitch, layout.message, layout.tagline), 0);
      EXPECT_EQ(folder.ReadFile("MSG.TXT"), addSwitch == std::string("-ADD3") ? layout.add3 : layout.add2);
    }
  }
}

TEST_F(MessageRewriteTest, SignatureComesBeforeTheEmptyLineUnlessNoSig) {
  folder.WriteFile("LORVANE.SIG", "Bye,\r\n  Sam\r\n" + std::string(100, 's') + "\r\n");
  EXPECT_EQ(Tag("-ADD3", "Hi\r\n"), 0);
  EXPECT_EQ(folder.ReadFile("MSG.TXT"),
            "Hi\r\nBye,\r\n  Sam\r\n" + std::string(80, 's') + "\r\n" + Block("Tag"));
  EXPECT_TRUE(Showed("Importing signature from LORVANE.SIG"));
  EXPECT_EQ(Tag("-ADD3", "Hi\r\n", "Tag", {"-NOSIG"}), 0);
  EXPECT_EQ(folder.ReadFile("MSG.TXT"), "Hi\r\n" + Block("Tag"));
}

TEST_F(MessageRewriteTest, AnExistingTaglineLeavesTheMessageAsItWas) {
  for (const char* addSwitch : {"-ADD3", "-ADD2"}) {
    const std::string message = "Hi\r\n\r\n... Been there\r\n--- ed\r\n";
    EXPECT_EQ(Tag(addSwitch, message), 0) << addSwitch;
    EXPECT_EQ(folder.ReadFile("MSG.TXT"), message) << addSwitch;
    EXPECT_TRUE(Showed("Tagline already exists on MSG.TXT  No tagline added.")) << addSwitch;
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"LORVANE.CFG", "LORVANE.TLN", "MSG.TXT"}));
  }
}

TEST_F(MessageRewriteTest, LeavesNoTemporaryFileAndNoExportFile) {
  EXPECT_EQ(Tag("-ADD3", kTypical), 0);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"LORVANE.CFG", "LORVANE.TLN", "MSG.TXT"}));
  EXPECT_TRUE(Showed("Adding tagline to MSG.TXT"));
}

TEST_F(MessageRewriteTest, AMessageFoundUnderAnotherCaseKeepsItsName) {
  WriteDatabase({"Tag"});
  folder.WriteFile("golded.msg", "Hi\r\n");
  EXPECT_EQ(Run({"-ADD3", "golded.msg", "-NOASK"}), 0);
  EXPECT_EQ(folder.ReadFile("golded.msg"), "Hi\r\n" + Block("Tag"));
  EXPECT_FALSE(folder.Exists("GOLDED.MSG"));
}

TEST_F(MessageRewriteTest, AMessageInAnotherFolderIsRewrittenThere) {
  WriteDatabase({"Tag"});
  ASSERT_EQ(mkdir((folder.Path() + "/mail").c_str(), 0755), 0);
  folder.WriteFile("mail/msg.txt", "Hi\r\n");
  EXPECT_EQ(Run({"-ADD3", "MAIL\\MSG.TXT", "-NOASK"}), 0);
  EXPECT_EQ(folder.ReadFile("mail/msg.txt"), "Hi\r\n" + Block("Tag"));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"LORVANE.CFG", "LORVANE.TLN", "mail"}));
}

TEST_F(MessageRewriteTest, AMessageThatMayNotBeReplacedIsReportedAndKept) {
  WriteDatabase({"Tag"});
  folder.WriteFile("MSG.TXT", "Hi\r\n");
  ASSERT_EQ(chmod((folder.Path() + "/MSG.TXT").c_str(), 0444), 0);
  EXPECT_EQ(Run({"-ADD3", "MSG.TXT", "-NOASK"}, {kEnter}), 5);
  EXPECT_TRUE(Showed("temporarily erase"));
  EXPECT_EQ(folder.ReadFile("MSG.TXT"), "Hi\r\n");
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"LORVANE.CFG", "LORVANE.TLN", "MSG.TXT"}));
}

}  // namespace
}  // namespace driver_test
