// The outcome of one step of the sort: ok, or the message that ends the
// program with exit code 1.
#pragma once

#include <string>
#include <string_view>

namespace sorter {

struct Status {
  std::string message;  // without its line break; empty when all went well

  bool ok() const { return message.empty(); }
  static Status Ok() { return Status{}; }
  // The message is what failed followed by the file's name.
  static Status Failed(std::string_view what, std::string_view name) {
    return Status{std::string(what) + std::string(name)};
  }
};

}  // namespace sorter
