/*
 * Set keeps each variable's earlier value in a list that the destructor unwinds, and the charset
 * is forgotten after each change so that the next lookup sees the new environment.
 */
#include "tests/support/environment.h"

#include <cstdlib>

#include "platform/run_charset.h"

namespace testing_support {

ScopedEnvironment::ScopedEnvironment() { platform::ResetRunTextCharset(); }

ScopedEnvironment::~ScopedEnvironment() {
  // Newest first: a variable at A that was set to B and then C goes back to B, then to A.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
    else unsetenv(it->first.c_str());
  }
  platform::ResetRunTextCharset();
}

void ScopedEnvironment::Set(const char* name, const char* value) {
  const char* old = std::getenv(name);
  saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
  if (value != nullptr) setenv(name, value, 1);
  else unsetenv(name);
  platform::ResetRunTextCharset();
}

void ScopedEnvironment::UseLocale(const char* lang) {
  Set("LC_ALL", nullptr);
  Set("LC_CTYPE", nullptr);
  Set(platform::kCharsetVariable, nullptr);
  Set("LANG", lang);
}

}  // namespace testing_support
