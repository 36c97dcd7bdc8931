// Environment variables set for one test and put back afterwards, with the
// run's text charset forgotten on both ends so it is looked up again.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class ScopedEnvironment {
 public:
  ScopedEnvironment();
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  // nullptr removes the variable.
  void Set(const char* name, const char* value);
  // A run in the given locale and nothing else: LC_ALL and LC_CTYPE and
  // LORVANE_CHARSET removed, LANG set (nullptr: removed too).
  void UseLocale(const char* lang);

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace testing_support
