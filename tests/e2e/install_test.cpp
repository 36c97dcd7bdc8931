// make install into an empty folder, the installed lorvane command used from
// another folder the way a user types it (a HOME of the test's own, no
// terminal), and make uninstall, which must leave the folder empty.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "config/config_record.h"
#include "tests/support/fixture_files.h"
#include "tests/support/program_run.h"
#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TestFolder;

// This file lives in tests/e2e/ of the source tree; the programs were built
// in the folder above dist/.
const std::string kSource = fs::path(__FILE__).parent_path().parent_path().parent_path().string();
const std::string kBuild = fs::path(LORVANE_DIST_DIR).parent_path().string();

const std::vector<std::string> kInstalled = {
    "bin/lorvane",
    "bin/lorvane-edit.sh",
    "bin/lorvane-tag.sh",
    "libexec/lorvane/LORV286.EXE",
    "libexec/lorvane/LORVANE.EXE",
    "libexec/lorvane/LORVANE.OVR",
    "share/doc/lorvane/INTEGRATION.md",
    "share/doc/lorvane/README.md",
    "share/doc/lorvane/REFERENCE.md",
    "share/man/man1/lorvane.1",
};
const std::vector<std::string> kPrograms = {"LORV286.EXE", "LORVANE.EXE", "LORVANE.OVR"};

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The make of the source tree, run afresh: not under the make that may have
// started the tests.
int Make(const std::string& target, const std::string& prefix, const std::string& log) {
  std::string line = "env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C " + Quoted(kSource) + " " +
                     target + " PREFIX=" + Quoted(prefix) + " BUILD=" + Quoted(kBuild) + " > " +
                     Quoted(log) + " 2>&1";
  return std::system(line.c_str());
}

std::vector<std::string> FilesBelow(const std::string& folder) {
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), folder).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

struct Installed {
  TestFolder folder;
  std::string prefix = folder.Path() + "/prefix";
  std::string home = folder.Path() + "/home";
  std::string work = folder.Path() + "/work";
  std::string lorvaneFolder = home + "/.local/share/lorvane";

  Installed() {
    fs::create_directories(prefix);
    fs::create_directories(home);
    fs::create_directories(work);
  }

  // Runs the installed command from the work folder, without a terminal;
  // standard output and error go to out.txt and err.txt there.
  int Lorvane(const std::string& arguments, const std::string& environment = "") {
    testing_support::PlainRun run;
    run.program = "/bin/sh";
    run.arguments = {"-c", "exec env -u LORVANE_DIR -u XDG_DATA_HOME -u LORVANE_EXE HOME=" +
                               Quoted(home) + " " + environment + " " + Quoted(prefix + "/bin/lorvane") +
                               " " + arguments};
    run.output = "out.txt";
    run.errors = "err.txt";
    return testing_support::RunWithoutTerminal(work, run);
  }
  std::string Out() { return folder.ReadFile("work/out.txt"); }
  std::string Errors() { return folder.ReadFile("work/err.txt"); }
  void WriteLorvaneFile(const std::string& name, const std::string& bytes) {
    folder.WriteFile(fs::relative(lorvaneFolder + "/" + name, folder.Path()).string(), bytes);
  }
};

std::string Configuration() {
  return testing_support::ConfigFileBytes([](config::ConfigRecord& c) { c.ShowAdvertisement = false; });
}

bool LinksToInstalled(const std::string& folder, const std::string& prefix) {
  for (const std::string& name : kPrograms) {
    fs::path entry = fs::path(folder) / name;
    if (!fs::is_symlink(entry) || !fs::equivalent(entry, prefix + "/libexec/lorvane/" + name)) {
      return false;
    }
  }
  return true;
}

TEST(Install, TheCommandTagsAMessageNamedRelativeToTheCallersFolder) {
  Installed at;
  ASSERT_EQ(Make("install", at.prefix, at.folder.Path() + "/install.log"), 0)
      << at.folder.ReadFile("install.log");
  EXPECT_EQ(FilesBelow(at.prefix), kInstalled);

  // --version needs no Lorvane folder and makes none.
  EXPECT_EQ(at.Lorvane("--version"), 0) << at.Errors();
  EXPECT_EQ(at.Out(), "lorvane 1.00\n");
  EXPECT_FALSE(fs::exists(at.home + "/.local"));

  // The first run creates the folder, private, with the programs linked in;
  // without a configuration it starts the first-run menu, which the end of
  // the input leaves, and stops at the missing database: Lorvane's code 1.
  at.folder.WriteFile("work/msg.txt", "Hello Dave,\n\nThe board is up.\n--- mutt\n");
  EXPECT_EQ(at.Lorvane("-NOASK -ADD3 msg.txt"), 1) << at.Out() << at.Errors();
  struct stat info {};
  ASSERT_EQ(stat(at.lorvaneFolder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_TRUE(LinksToInstalled(at.lorvaneFolder, at.prefix));

  at.WriteLorvaneFile("LORVANE.CFG", Configuration());
  at.WriteLorvaneFile("LORVANE.TLN", testing_support::RecordFileBytes("Seen on a bumper."));
  EXPECT_EQ(at.Lorvane("-NOASK -ADD3 msg.txt"), 0) << at.Out() << at.Errors();
  std::string tagline = "... Seen on a bumper.";
  EXPECT_EQ(at.folder.ReadFile("work/msg.txt"), "Hello Dave,\n\nThe board is up.\n\n" + tagline +
                                                     std::string(80 - tagline.size(), ' ') +
                                                     "\n--- mutt\n");
  EXPECT_EQ(at.Lorvane("-ADD3 missing.txt"), 1);  // the program's code comes through

  ASSERT_EQ(Make("uninstall", at.prefix, at.folder.Path() + "/uninstall.log"), 0)
      << at.folder.ReadFile("uninstall.log");
  EXPECT_TRUE(fs::is_directory(at.prefix));
  EXPECT_TRUE(fs::is_empty(at.prefix)) << testing::PrintToString(FilesBelow(at.prefix));
}

// A -T: name is the caller's file when it is there, else one of the Lorvane
// folder; the sorter is renamed through its link and back; a copy that no
// longer is the installed program becomes a link again.
TEST(Install, NamesOfSwitchesTheSortAndTheLinksFollowTheInstallation) {
  Installed at;
  ASSERT_EQ(Make("install", at.prefix, at.folder.Path() + "/install.log"), 0)
      << at.folder.ReadFile("install.log");
  fs::create_directories(at.lorvaneFolder);
  at.WriteLorvaneFile("LORVANE.CFG", Configuration());
  at.WriteLorvaneFile("LORVANE.TLN", testing_support::DatabaseFileBytes({"Zebra.", "Aardvark."}));
  at.WriteLorvaneFile("SECOND.TLN", testing_support::RecordFileBytes("From the Lorvane folder."));
  at.WriteLorvaneFile("LORVANE.OVR", "an old copy of the sorter");
  at.folder.WriteFile("work/mine.tln", testing_support::RecordFileBytes("From the caller's folder."));

  EXPECT_EQ(at.Lorvane("-PRINT -T:mine.tln"), 0) << at.Errors();
  EXPECT_EQ(at.Out(), "\n\n... From the caller's folder.\n");
  EXPECT_EQ(at.Lorvane("--print -t:second.tln"), 0) << at.Errors();
  EXPECT_EQ(at.Out(), "\n\n... From the Lorvane folder.\n");
  EXPECT_TRUE(LinksToInstalled(at.lorvaneFolder, at.prefix));

  EXPECT_EQ(at.Lorvane("-SORT"), 0) << at.Out() << at.Errors();
  EXPECT_EQ(testing_support::DatabaseTexts(at.folder.ReadFile("home/.local/share/lorvane/LORVANE.TLN")),
            (std::vector<std::string>{"Aardvark.", "Zebra."}));
  EXPECT_TRUE(LinksToInstalled(at.lorvaneFolder, at.prefix));
  EXPECT_FALSE(fs::exists(at.lorvaneFolder + "/ORDANEX.EXE"));

  // LORVANE_DIR names the folder, relative to the caller's.
  EXPECT_EQ(at.Lorvane("--print", "LORVANE_DIR=own"), 1);
  EXPECT_TRUE(LinksToInstalled(at.work + "/own", at.prefix));
  EXPECT_EQ(Make("uninstall", at.prefix, at.folder.Path() + "/uninstall.log"), 0);
}

}  // namespace
