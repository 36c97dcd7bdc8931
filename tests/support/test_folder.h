// A fresh temporary folder that becomes the current folder for one test, and
// small helpers shared by the tests.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class TestFolder {
 public:
  TestFolder();
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::string& Path() const { return path_; }
  // Writes bytes to a file in the folder (name relative to it).
  void WriteFile(const std::string& name, const std::string& bytes) const;
  std::string ReadFile(const std::string& name) const;
  bool Exists(const std::string& name) const;
  std::vector<std::string> Names() const;  // sorted

 private:
  std::string path_;
  std::string previous_;
};

// Runs body; returns the exit code when it ended the run, nothing otherwise.
std::optional<int> ExitCodeOf(const std::function<void()>& body);

}  // namespace testing_support
