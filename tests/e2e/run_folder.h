// A folder set up as a user's Lorvane folder for end-to-end runs of the
// built programs, and what a run may leave in it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/fixture_files.h"
#include "tests/support/program_run.h"
#include "tests/support/test_folder.h"
#include "tests/support/tmux_session.h"

namespace e2e {

namespace fs = std::filesystem;

// LORVANE.EXE, the sorter under its shipped name, a configuration without
// the opening screen (changed by adjust) and a database of texts.
inline void StageRunFolder(const testing_support::TestFolder& folder,
                           const std::vector<std::string>& texts,
                           const std::function<void(config::ConfigRecord&)>& adjust = {}) {
  for (const char* program : {"LORVANE.EXE", "LORVANE.OVR"}) {
    fs::copy_file(testing_support::DistProgram(program), fs::path(folder.Path()) / program,
                  fs::copy_options::overwrite_existing);
  }
  folder.WriteFile("LORVANE.CFG", testing_support::ConfigFileBytes(adjust));
  folder.WriteFile("LORVANE.TLN", testing_support::DatabaseFileBytes(texts));
}

// Every name in the folder that is not one of the expected ones: what runs
// left behind (temporary files, the sorter under its run name, a sorter's
// scratch folder).
inline std::vector<std::string> Leftovers(const testing_support::TestFolder& folder,
                                          const std::vector<std::string>& expected) {
  std::vector<std::string> left;
  for (const std::string& name : folder.Names()) {
    bool known = name == "LORVANE.EXE" || name == "LORVANE.OVR" || name == "LORVANE.CFG" ||
                 name == "LORVANE.TLN" || name.rfind("screen", 0) == 0;
    for (const std::string& e : expected) known = known || name == e;
    if (!known) left.push_back(name);
  }
  return left;
}

inline testing_support::PlainRun PlainRunOf(const testing_support::TestFolder& folder,
                                            const std::vector<std::string>& arguments,
                                            const std::string& output = "screen.out") {
  testing_support::PlainRun run;
  run.program = folder.Path() + "/LORVANE.EXE";
  run.arguments = arguments;
  run.output = output;
  return run;
}

// count distinct texts in the reverse of their sorted order, so that a sort
// has work to do. They differ in letters, so that no two of them are
// duplicates even to the fuzzy comparison, which ignores digits.
inline std::vector<std::string> ReversedTexts(int count) {
  std::vector<std::string> texts;
  for (int i = count - 1; i >= 0; --i) {
    std::string letters;
    for (int n = i, k = 0; k < 4; ++k, n /= 26)
      letters.insert(letters.begin(), static_cast<char>('a' + n % 26));
    texts.push_back("Tagline " + letters + " of the test");
  }
  return texts;
}

}  // namespace e2e
