/*
 * Checks how file arguments with DOS wildcards are turned into input files. MatchesDosPattern
 * compares one pattern with one name; FindInputFiles applies an argument to a real folder, built
 * here by SorterFolder, and returns the regular files that fit.
 */
#include "sorter/dos_match.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/sorter/sorter_folder.h"

namespace sorter {
namespace {

// A pattern must cover the whole name, so "*.TXT" refuses "notes.txt.bak". In "A*B*C" against
// "AxxBxxBxxC" the stars can stand for "xx" and "xxBxx"; with a final D no split works.
TEST(SorterDosMatch, MatchesWildcardsAsDosDid) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.*", "LORVTMP.1", true},
      {"*.*", "NODOT", true},           // "*.*" takes names without a dot
      {"*.TXT", "notes.txt", true},     // letters in either case
      {"*.TXT", "notes.txt.bak", false},
      {"NOTES.*", "NOTES", true},
      {"NOTES.*", "NOTESX", false},
      {"N?TES.TXT", "notes.txt", true},
      {"N?TES.TXT", "NTES.TXT", false}, // '?' is exactly one character
      {"*", "anything.at.all", true},
      {"A*B*C", "AxxBxxBxxC", true},    // backtracking over '*'
      {"A*B*C", "AxxBxxBxxD", false},
      {"lorvtmp.1", "LORVTMP.1", true},
      {"LORVTMP.1", "LORVTMP.2", false},
      {"\xe4.TXT", "\xc4.TXT", false},  // no folding beyond a-z
      {"", "x", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesDosPattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
  }
}

std::vector<std::string> Paths(const std::vector<InputFile>& files) {
  std::vector<std::string> paths;
  for (const InputFile& file : files) paths.push_back(file.path);
  // A folder is listed in no promised order, so the paths are sorted. The order is by byte, which
  // puts "README" before "notes.txt".
  std::sort(paths.begin(), paths.end());
  return paths;
}

TEST(SorterDosMatch, FindsRegularFilesOfTheFolder) {
  sorter_test::SorterFolder folder;
  folder.Write("LORVTMP.1", "x");
  folder.Write("notes.txt", "x");
  folder.Write("README", "x");
  ::mkdir("folder.txt", 0777);
  ::mkdir("sub", 0777);
  // This file is absent from the "*.*" result below: the search does not go down into subfolders.
  folder.Write("sub/inner.txt", "x");
  using Names = std::vector<std::string>;
  EXPECT_EQ(Paths(FindInputFiles("*.*")), (Names{"LORVTMP.1", "README", "notes.txt"}));
  EXPECT_EQ(Paths(FindInputFiles("*.TXT")), (Names{"notes.txt"}));  // no folders
  EXPECT_EQ(Paths(FindInputFiles("lorvtmp.1")), (Names{"LORVTMP.1"}));
  EXPECT_EQ(Paths(FindInputFiles("*.none")), (Names{}));
  // The folder part of the argument stays in front of the name found, so the path can be opened as
  // it is.
  EXPECT_EQ(Paths(FindInputFiles("sub/*.TXT")), (Names{"sub/inner.txt"}));
  EXPECT_EQ(Paths(FindInputFiles("sub")), (Names{}));
}

TEST(SorterDosMatch, OnlyTheFirst12CharactersOfAnArgumentCount) {
  sorter_test::SorterFolder folder;
  folder.Write("ABCDEFGH.TXT", "x");
  folder.Write("ABCDEFGH.TXT.OLD", "x");
  // The argument is cut to "abcdefgh.txt", 8 + 1 + 3 characters, which then fits the shorter name
  // and not the .OLD file.
  EXPECT_EQ(Paths(FindInputFiles("abcdefgh.txt.old")), (std::vector<std::string>{"ABCDEFGH.TXT"}));
}

TEST(SorterDosMatch, APlainNamePrefersTheFileOfExactlyThatName) {
  sorter_test::SorterFolder folder;
  folder.Write("data.txt", "lower");
  folder.Write("DATA.TXT", "upper");
  EXPECT_EQ(Paths(FindInputFiles("DATA.TXT")), (std::vector<std::string>{"DATA.TXT"}));
  EXPECT_EQ(Paths(FindInputFiles("data.txt")), (std::vector<std::string>{"data.txt"}));
  // Neither file has exactly this spelling, so which one is chosen is left open; what counts is
  // that one comes back and not both.
  EXPECT_EQ(FindInputFiles("Data.Txt").size(), 1u);
}

}  // namespace
}  // namespace sorter
