/*
 * Makes a uniquely named temporary folder the process's current folder, and on destruction goes
 * back and deletes it with its contents. The file helpers build full paths from path_, so they
 * work even if a test changes folder. Since the current folder is shared by the whole process,
 * nested TestFolders must end in reverse order.
 */
#include "tests/support/test_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

#include "platform/exit.h"

namespace testing_support {

namespace fs = std::filesystem;

TestFolder::TestFolder() {
  // The colours the tests expect are those of a run without NO_COLOR, also
  // when the developer's shell sets it.
  unsetenv("NO_COLOR");
  previous_ = fs::current_path().string();
  std::string pattern = (fs::temp_directory_path() / "lorvane-test-XXXXXX").string();
  // mkdtemp replaces the Xs in pattern itself, so the real name is known only after the call.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  fs::current_path(path_);
}

TestFolder::~TestFolder() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  // A test may have taken away the folder's rights, and without them its entries could not be
  // listed or removed. The error codes keep the destructor from throwing.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

void TestFolder::WriteFile(const std::string& name, const std::string& bytes) const {
  std::ofstream out(fs::path(path_) / name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string TestFolder::ReadFile(const std::string& name) const {
  std::ifstream in(fs::path(path_) / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool TestFolder::Exists(const std::string& name) const {
  return fs::exists(fs::path(path_) / name);
}

std::vector<std::string> TestFolder::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order, and tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

// Exceptions other than ProgramExit pass through to the test.
std::optional<int> ExitCodeOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const platform::ProgramExit& exit) {
    return exit.code;
  }
  return std::nullopt;
}

}  // namespace testing_support
