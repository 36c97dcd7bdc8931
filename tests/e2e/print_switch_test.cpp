// The print switch and the answers to --help and --version, run as a mail
// reader's signature pipe or a shell runs them: standard output and standard
// error into files of the folder, no terminal; and once inside a terminal,
// whose screen a print run must leave alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/config_record.h"
#include "tests/support/fixture_files.h"
#include "tests/support/program_run.h"
#include "tests/support/test_folder.h"
#include "tests/support/tmux_session.h"

namespace {

using testing_support::TestFolder;

const std::string kProgram = std::string(LORVANE_DIST_DIR) + "/LORVANE.EXE";
const std::string kTagline = "Seen on a bumper.";

struct Outcome {
  int code;
  std::string out;
  std::string errors;
};

Outcome RunProgram(const TestFolder& folder, const std::vector<std::string>& arguments) {
  testing_support::PlainRun run;
  run.program = kProgram;
  run.arguments = arguments;
  run.output = "stdout.txt";
  run.errors = "stderr.txt";
  int code = testing_support::RunWithoutTerminal(folder.Path(), run);
  return {code, folder.ReadFile("stdout.txt"), folder.ReadFile("stderr.txt")};
}

std::string ConfigWithAdvertisement(bool on) {
  return testing_support::ConfigFileBytes([on](config::ConfigRecord& c) { c.ShowAdvertisement = on; });
}

// The files a print run may leave: its two outputs and what the test wrote.
std::vector<std::string> WithOutputs(std::vector<std::string> names) {
  names.push_back("stderr.txt");
  names.push_back("stdout.txt");
  std::sort(names.begin(), names.end());
  return names;
}

// The export file's block, in LF lines: the signature and one empty line,
// or two empty lines without one; the "... " line; the advertisement.
TEST(PrintSwitch, WritesTheExportFilesBlockToStandardOutput) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    const char* signature;  // LORVANE.SIG, nullptr: none
    bool advertisement;
    std::string out;
  };
  const std::string line = "... " + kTagline + "\n";
  const Case cases[] = {
      {"plain", {"-PRINT"}, nullptr, true, "\n\n" + line + "The Lorvane v1.00 with 2 taglines.\n"},
      {"no advertisement", {"-print"}, nullptr, false, "\n\n" + line},
      {"signature", {"--print"}, "Dave\r\nFidoNet 2:123/456\r\n", false,
       "Dave\nFidoNet 2:123/456\n\n" + line},
      {"empty signature", {"-PRINT"}, "", false, "\n" + line},
      {"no signature asked", {"-NOSIG", "-PRINT"}, "Dave\r\n", false, "\n\n" + line},
  };
  for (const Case& c : cases) {
    TestFolder folder;
    folder.WriteFile("LORVANE.CFG", ConfigWithAdvertisement(c.advertisement));
    // A draw that meets the deleted record draws again (many of them:
    // selection_test.cpp).
    folder.WriteFile("LORVANE.TLN", testing_support::RecordFileBytes("Gone.", 1) +
                                        testing_support::RecordFileBytes(kTagline));
    // A steal file is not offered: the database and the file stay as they are.
    folder.WriteFile("Q", "... A tagline to steal.\r\n");
    std::string database = folder.ReadFile("LORVANE.TLN");
    std::vector<std::string> names = {"LORVANE.CFG", "LORVANE.TLN", "Q"};
    if (c.signature != nullptr) {
      folder.WriteFile("LORVANE.SIG", c.signature);
      names.push_back("LORVANE.SIG");
    }
    Outcome outcome = RunProgram(folder, c.arguments);
    EXPECT_EQ(outcome.code, 0) << c.name << "\n" << outcome.errors;
    EXPECT_EQ(outcome.out, c.out) << c.name;
    EXPECT_EQ(outcome.errors, "") << c.name;
    EXPECT_EQ(folder.Names(), WithOutputs(names)) << c.name;  // no export file, no SUGGEST.TLN
    EXPECT_EQ(folder.ReadFile("LORVANE.TLN"), database) << c.name;
  }
}

// Whatever stops a print run is told on standard error with a non-zero
// code, standard output stays empty, and nothing is created on the way:
// no first-run configuration, no database, no empty export file.
TEST(PrintSwitch, AFailureGoesToStandardErrorWithANonZeroCode) {
  struct Case {
    const char* name;
    bool config;
    std::string database;  // empty: no LORVANE.TLN
    std::vector<std::string> arguments;
    int code;  // 0: any code but 0
    std::string says;
  };
  const Case cases[] = {
      {"no configuration", false, "", {"-PRINT"}, 1,
       "Can't find the configuration file \"LORVANE.CFG\""},
      {"no configuration of -C:", true, "", {"-C:OTHER.CFG", "-PRINT"}, 1,
       "Can't find the configuration file \"OTHER.CFG\""},
      // Wrapped on the screen, one line on standard error.
      {"a notice longer than a row", true, "", {"-C:" + std::string(60, 'L') + ".CFG", "-PRINT"}, 1,
       "Can't find the configuration file \"LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL.CFG\" (in /"},
      {"no database", true, "", {"-PRINT"}, 1, "Can't find the tagline database \"LORVANE.TLN\""},
      {"no usable tagline", true, testing_support::RecordFileBytes("Gone.", 1), {"-PRINT"}, 1,
       "There are no usable taglines in LORVANE.TLN."},
      {"not a database", true, "0123456789", {"-PRINT"}, 0, "LORVANE.TLN"},
      {"invalid -T: name", true, "", {"-PRINT", "-T:CON"}, 1, "CON. is an invalid filename!"},
  };
  for (const Case& c : cases) {
    TestFolder folder;
    std::vector<std::string> names;
    if (c.config) {
      folder.WriteFile("LORVANE.CFG", ConfigWithAdvertisement(true));
      names.push_back("LORVANE.CFG");
    }
    if (!c.database.empty()) {
      folder.WriteFile("LORVANE.TLN", c.database);
      names.push_back("LORVANE.TLN");
    }
    Outcome outcome = RunProgram(folder, c.arguments);
    if (c.code == 0) {
      EXPECT_NE(outcome.code, 0) << c.name;
    } else {
      EXPECT_EQ(outcome.code, c.code) << c.name;
    }
    EXPECT_EQ(outcome.out, "") << c.name;
    EXPECT_NE(outcome.errors.find(c.says), std::string::npos) << c.name << "\n" << outcome.errors;
    EXPECT_EQ(folder.Names(), WithOutputs(names)) << c.name;
  }
}

// Run from a mail reader that owns the terminal, a print run must not draw:
// the pane shows only what the shell printed and the block.
TEST(PrintSwitch, InATerminalItDrawsNothing) {
  if (!testing_support::TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TestFolder folder;
  folder.WriteFile("LORVANE.CFG", ConfigWithAdvertisement(false));
  folder.WriteFile("LORVANE.TLN", testing_support::RecordFileBytes(kTagline));
  testing_support::TmuxSession tmux(folder.Path());
  tmux.StartShell("clear; echo BEFORE; '" + kProgram + "' -PRINT; echo \"AFTER $?\"; sleep 600");
  ASSERT_TRUE(tmux.WaitFor("AFTER")) << tmux.Capture();
  std::string expected = "BEFORE\n\n\n... " + kTagline + "\nAFTER 0\n";
  EXPECT_EQ(tmux.Capture().substr(0, expected.size()), expected);
}

TEST(InfoSwitches, HelpAndVersionAnswerOnStandardOutputWithoutTouchingTheFolder) {
  TestFolder folder;
  Outcome version = RunProgram(folder, {"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "lorvane 1.00\n");
  Outcome help = RunProgram(folder, {"-NOASK", "--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out.rfind("Usage: lorvane [SWITCH...]\n", 0), 0u) << help.out;
  for (const char* named : {"-PRINT", "-ADD3 FILE", "-NOASK", "-T:FILE", "-HELP", "man lorvane"}) {
    EXPECT_NE(help.out.find(named), std::string::npos) << named;
  }
  // One screen: at most 24 lines of at most 80 columns, the prompt below.
  int lines = 0;
  size_t start = 0;
  for (size_t end; (end = help.out.find('\n', start)) != std::string::npos; start = end + 1, ++lines) {
    EXPECT_LE(end - start, 80u) << help.out.substr(start, end - start);
  }
  EXPECT_LE(lines, 24);
  EXPECT_EQ(version.errors + help.errors, "");
  EXPECT_EQ(folder.Names(), WithOutputs({}));  // no first-run configuration
}

}  // namespace
