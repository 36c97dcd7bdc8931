// The built sorter program, run as Lorvane's sort runs it: in a folder of its
// own, with real files, looking only at what it prints, its exit code and the
// files it leaves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <string>
#include <vector>

#include "tests/sorter/sorter_folder.h"

namespace {

using sorter_test::CrLfLines;
using sorter_test::NumberedLines;
using sorter_test::RunSorter;
using sorter_test::RunSetup;
using Lines = std::vector<std::string>;

// As root, the permission tests run the sorter as the user nobody.
constexpr const char* kNoUnprivilegedRun =
    "the sorter cannot be started as the unprivileged user nobody here (no such user, or a "
    "temporary folder that user cannot use)";

class SorterProgramRun : public ::testing::Test {
 protected:
  sorter_test::SorterFolder folder;
};

TEST_F(SorterProgramRun, FewerThanTwoArgumentsPrintTheBanner) {
  for (const Lines& arguments : {Lines{}, Lines{"LORVTMP.1"}}) {
    sorter_test::ProgramRun run = RunSorter(folder.Path(), arguments);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.printed, "Lorvane's Sorting Routine\n");
  }
}

TEST_F(SorterProgramRun, SortsAsLorvaneCallsIt) {
  folder.Write("LORVTMP.1", CrLfLines({"Zen", "apple", "Banana", "10 little", "{curly", "[square"}));
  sorter_test::ProgramRun run = RunSorter(folder.Path(), {"LORVTMP.1", "LORVTMP.2"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.printed, "");  // not a terminal: no cursor control either
  EXPECT_EQ(folder.Read("LORVTMP.2"), CrLfLines({"10 little", "apple", "Banana", "Zen", "[square", "{curly"}));
  EXPECT_EQ(folder.Names(), (Lines{"LORVTMP.1", "LORVTMP.2"}));
}

TEST_F(SorterProgramRun, AnUnreadableInputIsSkipped) {
  ::chmod(folder.Path().c_str(), 0777);
  folder.Write("PUBLIC.TXT", CrLfLines({"b", "a"}));
  folder.Write("SECRET.TXT", CrLfLines({"hidden"}));
  ::chmod("SECRET.TXT", 0);
  RunSetup setup;
  setup.unprivileged = true;
  sorter_test::ProgramRun run = RunSorter(folder.Path(), {"SECRET.TXT", "PUBLIC.TXT", "OUT.LST"}, setup);
  if (run.exitCode == sorter_test::kNotStartedUnprivileged) GTEST_SKIP() << kNoUnprivilegedRun;
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.printed, " error opening file SECRET.TXT\n");
  EXPECT_EQ(folder.Read("OUT.LST"), CrLfLines({"a", "b"}));
}

TEST_F(SorterProgramRun, AFolderWithoutWriteRightsGetsNoScratchFolder) {
  folder.Write("IN.TXT", CrLfLines({"b", "a"}));
  ::chmod(folder.Path().c_str(), 0555);
  RunSetup setup;
  setup.unprivileged = true;
  sorter_test::ProgramRun run = RunSorter(folder.Path(), {"IN.TXT", "OUT.TXT"}, setup);
  if (run.exitCode == sorter_test::kNotStartedUnprivileged) GTEST_SKIP() << kNoUnprivilegedRun;
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.printed, "Cannot create temporary directory!\n");
  EXPECT_EQ(folder.Names(), (Lines{"IN.TXT"}));
}

// A file size limit fails writes the way a full disk does.
TEST_F(SorterProgramRun, AFailedRunWriteEndsTheSortAndLeavesNothing) {
  folder.Write("IN.TXT", CrLfLines(NumberedLines(20000)));
  RunSetup setup;
  setup.fileSizeLimit = 64 * 1024;
  sorter_test::ProgramRun run = RunSorter(folder.Path(), {"IN.TXT", "OUT.TXT"}, setup);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.printed, "Error writing \xff\xff\xff/001\n");
  EXPECT_EQ(folder.Names(), (Lines{"IN.TXT"}));
}

TEST_F(SorterProgramRun, AFailedOutputWriteLeavesTheOldOutputAsItWas) {
  std::string oldOutput = CrLfLines({"old one", "old two"});
  folder.Write("OUT.TXT", oldOutput);
  for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) {
    folder.Write(name, CrLfLines(NumberedLines(4000, name)));  // 48 KB each
  }
  RunSetup setup;
  setup.fileSizeLimit = 100 * 1024;
  sorter_test::ProgramRun run = RunSorter(folder.Path(), {"?.TXT", "OUT.TXT"}, setup);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.printed, "Error writing OUT.TXT\n");
  EXPECT_EQ(folder.Read("OUT.TXT"), oldOutput);
  EXPECT_EQ(folder.Names(), (Lines{"A.TXT", "B.TXT", "C.TXT", "OUT.TXT"}));
}

// On a terminal the cursor is hidden while the sorter works.
TEST_F(SorterProgramRun, HidesTheCursorOnlyOnATerminal) {
  folder.Write("IN.TXT", CrLfLines({"b", "a"}));
  for (const Lines& arguments : {Lines{"IN.TXT", "OUT.TXT"}, Lines{"IN.TXT"}}) {
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    sorter_test::ProgramRun run = sorter_test::RunSorterThrough(master, terminal, folder.Path(), arguments, {});
    EXPECT_EQ(run.exitCode, 0);
    if (arguments.size() == 2) {
      EXPECT_EQ(run.printed, "\x1b[?25l\x1b[?25h");
    } else {
      EXPECT_EQ(run.printed, "Lorvane's Sorting Routine\r\n");  // the terminal adds the CR
    }
  }
}

// Lines in the reverse of their sorted order, so the sorter has work to do.
Lines ReversedLines(int count) {
  Lines lines;
  char text[32];
  for (int i = count; i >= 1; --i) {
    std::snprintf(text, sizeof text, "Tagline %07d", i);
    lines.push_back(text);
  }
  return lines;
}

// Ended by a signal at any moment, the sorter leaves no scratch folder and no
// run file; the output is either not there or complete.
TEST_F(SorterProgramRun, ASignalAtAnyMomentLeavesNothingHalfDone) {
  Lines input = ReversedLines(150000);
  folder.Write("IN.TXT", CrLfLines(input));
  Lines sorted(input.rbegin(), input.rend());
  int ended = 0;
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    for (int delayUs : {2000, 10000, 30000, 60000, 120000}) {
      RunSetup setup;
      setup.signalNumber = signalNumber;
      setup.signalAfterUs = delayUs;
      sorter_test::ProgramRun run = RunSorter(folder.Path(), {"IN.TXT", "OUT.TXT"}, setup);
      std::string when = "signal " + std::to_string(signalNumber) + " after " + std::to_string(delayUs) + " us";
      if (run.exitCode == 128 + signalNumber) ++ended;
      else EXPECT_EQ(run.exitCode, 0) << when;
      // The signal may also come after the output was put in place.
      if (run.exitCode == 0 || folder.Exists("OUT.TXT")) {
        EXPECT_EQ(folder.Read("OUT.TXT"), CrLfLines(sorted)) << when;
        EXPECT_EQ(folder.Names(), (Lines{"IN.TXT", "OUT.TXT"})) << when;
        ::unlink("OUT.TXT");
      } else {
        EXPECT_EQ(folder.Names(), (Lines{"IN.TXT"})) << when;
      }
    }
  }
  EXPECT_GT(ended, 0) << "no signal came while the sorter worked";
}

// A scratch folder left by a killed sorter, also one killed before it wrote
// a run, is removed by the next one; a folder another sorter still holds, or
// one holding anything but run files, is left alone.
TEST_F(SorterProgramRun, FoldersOfKilledSortersAreRemoved) {
  const std::string killed = "\xff\xff\xff", live = "\xff\xff\xfe", foreign = "\xff\xff\xfd",
                    killedAtOnce = "\xff\xff\xfc";
  for (const std::string& name : {killed, live, foreign, killedAtOnce}) {
    ASSERT_EQ(::mkdir(name.c_str(), 0777), 0);
  }
  folder.Write(killed + "/001", CrLfLines({"copy"}));
  folder.Write(killed + "/002", CrLfLines({"copy"}));
  folder.Write(live + "/001", CrLfLines({"in use"}));
  folder.Write(foreign + "/001", CrLfLines({"run"}));
  folder.Write(foreign + "/notes.txt", "the user's");
  int held = ::open(live.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  folder.Write("IN.TXT", CrLfLines({"b", "a"}));
  sorter_test::ProgramRun run = RunSorter(folder.Path(), {"IN.TXT", "OUT.TXT"});
  ::close(held);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(folder.Read("OUT.TXT"), CrLfLines({"a", "b"}));
  EXPECT_EQ(folder.Names(), (Lines{"IN.TXT", "OUT.TXT", foreign, live}));
  EXPECT_EQ(folder.Read(live + "/001"), CrLfLines({"in use"}));
}

}  // namespace
