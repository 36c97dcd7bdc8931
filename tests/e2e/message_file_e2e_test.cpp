// End-to-end runs of LORVANE.EXE on message names that are not plain files
// of their own: devices, pipes, folders, symlinks and hard links.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/fixture_files.h"
#include "tests/support/program_run.h"
#include "tests/support/test_folder.h"

namespace {

using testing_support::TestFolder;

// Runs the built program without a terminal on message names of unusual kinds and checks both its
// answer and what is left on disk. The fixture stages a configuration, a one-tagline database and
// an empty screen file; Run returns the exit code, and the program's output is then searched in
// screen.out. Refused names must leave the folder as it was, while accepted ones must end up with
// exactly the text Tagged() builds from kMessage. The bare names given to system calls and the
// folder's own names must mean the same files, so the tests need the test folder as current
// directory.
const std::string kProgram = std::string(LORVANE_DIST_DIR) + "/LORVANE.EXE";
const std::string kMessage = "Hi\r\n--- ed\r\n * Origin: Far (2:3/4)\r\n";

std::string Tagged() {
  // The tagline line is padded to 80 characters: 4 for the dots and blank, 3 for Tag, 73 blanks.
  // It goes in above the tearline, after an empty line.
  return "Hi\r\n\r\n... Tag" + std::string(73, ' ') +
         "\r\nThe Lorvane v1.00 with 1 taglines.\r\n--- ed\r\n * Origin: Far (2:3/4)\r\n";
}

class MessageFileE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.WriteFile("LORVANE.CFG", testing_support::ConfigFileBytes());
    folder.WriteFile("LORVANE.TLN", testing_support::RecordFileBytes("Tag"));
    // Created up front so that a list of names taken before the first run already holds it.
    folder.WriteFile("screen.out", "");
  }

  // A stuck read (a pipe, a device without end) is killed, never waited for.
  int Run(const std::vector<std::string>& arguments) {
    testing_support::PlainRun run;
    run.program = kProgram;
    run.arguments = arguments;
    run.seconds = 20;
    return testing_support::RunWithoutTerminal(folder.Path(), run);
  }
  bool Showed(const std::string& text) const {
    return folder.ReadFile("screen.out").find(text) != std::string::npos;
  }

  TestFolder folder;
};

mode_t TypeOf(const std::string& name) {
  struct stat info {};
  // lstat looks at the link itself, where stat would report the type of its target.
  lstat(name.c_str(), &info);
  return info.st_mode & S_IFMT;
}

std::vector<std::string> NamesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  // The iterator gives names in no set order, so they are sorted to compare as lists.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(MessageFileE2E, WhatIsNotAPlainFileIsRefusedWithNothingWritten) {
  ASSERT_EQ(mkfifo("pipe", 0644), 0);
  ASSERT_EQ(mkdir("mail", 0755), 0);
  // A link to the pipe, so the refusal must also hold for what a link leads to.
  ASSERT_EQ(symlink("pipe", "link"), 0);
  const std::string refused = " is a device, a pipe or a folder";
  struct Case {
    std::string name;
    std::string notice;
  };
  std::vector<Case> cases = {
      {"NUL", "Can't find the file \"NUL\""},  // a name like any other, and no such file here
      {"pipe", "Not a message file: \"PIPE\"" + refused},
      {"mail", "Not a message file: \"MAIL\"" + refused},
      {"link", "Not a message file: \"LINK\"" + refused},
  };
  // /dev/zero's twin in this folder, so the host's own device is never at stake.
  if (mknod("zero", S_IFCHR | 0644, makedev(1, 5)) == 0) {
    cases.push_back({"zero", "Not a message file: \"ZERO\"" + refused});
  } else {
    std::cout << "[ NOTE ] no device case: mknod needs root\n";
  }
  folder.WriteFile("LORVANE.DAT", std::string(4, '\x07'));
  // Taken after the last file is staged, the optional device included, as every run below is
  // compared with it.
  const std::vector<std::string> names = folder.Names();
  for (const Case& c : cases) {
    for (const char* addSwitch : {"-ADD3", "-ADD1", "-ADD2"}) {
      SCOPED_TRACE(c.name + " " + addSwitch);
      EXPECT_EQ(Run({addSwitch, c.name, "-NOASK"}), 1);
      EXPECT_TRUE(Showed(c.notice)) << folder.ReadFile("screen.out");
      EXPECT_EQ(folder.Names(), names);
      EXPECT_EQ(folder.ReadFile("LORVANE.DAT"), std::string(4, '\x07'));
      // A file written inside the folder would not show among the top-level names.
      EXPECT_TRUE(NamesIn("mail").empty());
    }
  }
  // The names alone would not tell if a plain file had taken the place of the pipe or the link.
  EXPECT_EQ(TypeOf("pipe"), static_cast<mode_t>(S_IFIFO));
  EXPECT_EQ(TypeOf("link"), static_cast<mode_t>(S_IFLNK));
}

TEST_F(MessageFileE2E, AFileOfTheUsersOwnNamedNulIsAMessage) {
  folder.WriteFile("nul", kMessage);
  // The argument differs in case from the file: the run must find nul and write to it, without
  // creating a second file named NUL.
  EXPECT_EQ(Run({"-ADD3", "NUL", "-NOASK"}), 0);
  EXPECT_EQ(folder.ReadFile("nul"), Tagged());
  EXPECT_FALSE(folder.Exists("NUL"));
}

TEST_F(MessageFileE2E, ASymlinkedMessageIsTaggedAtItsTargetAndStaysALink) {
  ASSERT_EQ(mkdir("mail", 0755), 0);
  folder.WriteFile("mail/real.msg", kMessage);
  ASSERT_EQ(symlink("mail/real.msg", "MSG.TXT"), 0);
  EXPECT_EQ(Run({"-ADD3", "MSG.TXT", "-NOASK"}), 0);
  EXPECT_EQ(folder.ReadFile("mail/real.msg"), Tagged());
  // The link must still hold its relative target; a message written over the link would have made
  // it a plain file.
  EXPECT_EQ(std::filesystem::read_symlink("MSG.TXT"), "mail/real.msg");
  // The target's folder must end with the message alone, with no working file beside it.
  EXPECT_EQ(NamesIn("mail"), std::vector<std::string>{"real.msg"});
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"LORVANE.CFG", "LORVANE.TLN", "MSG.TXT", "mail",
                                                      "screen.out"}));
}

TEST_F(MessageFileE2E, AHardLinkedMessageKeepsItsLinks) {
  folder.WriteFile("MSG.TXT", "Hi\r\n");
  ASSERT_EQ(link("MSG.TXT", "reader.msg"), 0);
  // A mode unlike the usual default, so that a newly created file in its place would be noticed
  // below.
  ASSERT_EQ(chmod("MSG.TXT", 0600), 0);
  EXPECT_EQ(Run({"-ADD1", "MSG.TXT"}), 0);
  folder.WriteFile("MSG.TXT", kMessage);  // the editor writes in place
  EXPECT_EQ(Run({"-ADD2", "MSG.TXT", "-NOASK"}), 0);
  // Read through the other name: the tagged text shows here only if the run wrote into the shared
  // file rather than replacing MSG.TXT.
  EXPECT_EQ(folder.ReadFile("reader.msg"), Tagged());
  struct stat message {}, reader {};
  stat("MSG.TXT", &message);
  stat("reader.msg", &reader);
  EXPECT_EQ(message.st_ino, reader.st_ino);
  EXPECT_EQ(message.st_nlink, 2u);
  // The mask drops the file type bits and keeps the permissions.
  EXPECT_EQ(message.st_mode & 07777, 0600u);
  // Nothing that the first or second step may have made for itself is left.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"LORVANE.CFG", "LORVANE.TLN", "MSG.TXT",
                                                      "reader.msg", "screen.out"}));
}

}  // namespace
