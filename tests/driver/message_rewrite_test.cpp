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

struct Layout {
  const char* name;
  const char* addSwitch;
  std::string message;
  std::string tagline;
  std::string expected;
};

TEST_F(MessageRewriteTest, PutsTheBlockBetweenBodyAndTail) {
  const std::string k72(72, 'x');
  // clang-format off
  const Layout layouts[] = {
    {"byte copy", "-ADD3", kTypical, "Tag", "Hello\r\nWorld\r" + Block("Tag") + kTail},
    {"line copy", "-ADD2", kTypical, "Tag", "Hello\r\nWorld\r\n" + Block("Tag") + kTail},
    {"twelve dashes stay in a byte copy's body", "-ADD3", "Hi\r\n------------\r\n--- ed\r\n", "Tag",
     "Hi\r\n------------\r" + Block("Tag") + "--- ed\r\n"},
    {"twelve dashes are a line copy's tearline", "-ADD2", "Hi\r\n------------\r\n--- ed\r\n", "Tag",
     "Hi\r\n" + Block("Tag") + "------------\r\n--- ed\r\n"},
    {"three dashes alone stay in a byte copy's body", "-ADD3", "Hi\r\n---\r\n", "Tag",
     "Hi\r\n---\r" + Block("Tag")},
    {"a last line without CR", "-ADD3", "Hi\r\nBye", "Tag", "Hi\r\nBye" + Block("Tag")},
    {"an origin line in any case", "-ADD3", "Hi\r\n * oRIGin: Far (2:3/4)\r\n", "Tag",
     "Hi\r" + Block("Tag") + " * oRIGin: Far (2:3/4)\r\n"},
    {"body after the tearline keeps its text", "-ADD3", "A\r\n--- t\r\nB\r\n", "Tag",
     "A\r\nB\r" + Block("Tag") + "--- t\r\n"},
    {"a tagline of 72 characters gets 4 blanks", "-ADD3", "Hi\r\n", k72,
     "Hi\r" + Block(k72)},
    {"an empty tagline gets 76 blanks", "-ADD3", "Hi\r\n", "", "Hi\r" + Block("")},
    {"lines ending in LF alone keep LF", "-ADD3", "Hi\nthere\n--- ed\n", "Tag",
     "Hi\nthere\n" + Block("Tag", "\n") + "--- ed\n"},
    {"LF alone in a line copy", "-ADD2", "Hi\n--- ed\n", "Tag", "Hi\n" + Block("Tag", "\n") + "--- ed\n"},
  };
  // clang-format on
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    EXPECT_EQ(Tag(layout.addSwitch, layout.message, layout.tagline), 0);
    EXPECT_EQ(folder.ReadFile("MSG.TXT"), layout.expected);
  }
}

TEST_F(MessageRewriteTest, SignatureComesBeforeTheEmptyLineUnlessNoSig) {
  folder.WriteFile("LORVANE.SIG", "Bye,\r\n  Sam\r\n" + std::string(100, 's') + "\r\n");
  EXPECT_EQ(Tag("-ADD3", "Hi\r\n"), 0);
  EXPECT_EQ(folder.ReadFile("MSG.TXT"),
            "Hi\rBye,\r\n  Sam\r\n" + std::string(80, 's') + "\r\n" + Block("Tag"));
  EXPECT_TRUE(Showed("Importing signature from LORVANE.SIG"));
  EXPECT_EQ(Tag("-ADD3", "Hi\r\n", "Tag", {"-NOSIG"}), 0);
  EXPECT_EQ(folder.ReadFile("MSG.TXT"), "Hi\r" + Block("Tag"));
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
  EXPECT_EQ(folder.ReadFile("golded.msg"), "Hi\r" + Block("Tag"));
  EXPECT_FALSE(folder.Exists("GOLDED.MSG"));
}

TEST_F(MessageRewriteTest, AMessageInAnotherFolderIsRewrittenThere) {
  WriteDatabase({"Tag"});
  ASSERT_EQ(mkdir((folder.Path() + "/mail").c_str(), 0755), 0);
  folder.WriteFile("mail/msg.txt", "Hi\r\n");
  EXPECT_EQ(Run({"-ADD3", "MAIL\\MSG.TXT", "-NOASK"}), 0);
  EXPECT_EQ(folder.ReadFile("mail/msg.txt"), "Hi\r" + Block("Tag"));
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
