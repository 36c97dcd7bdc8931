// Candidate extraction from arbitrary lines of a steal file: every rule takes
// what follows some point of the line's first 80 characters, so whatever
// the bytes, the candidate is the end of that part of the line without its
// trailing blanks, and a quoted line yields nothing. The lines are taken as
// they are and as the steal reads them, converted to code page 437.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "driver/steal/steal_candidate.h"
#include "platform/charset.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckLine(std::string_view line) {
  std::string candidate = driver::ExtractCandidate(line);
  std::string_view examined = line.substr(0, driver::kStealLineLength);
  Check(candidate.size() < driver::kStealLineLength);
  Check(candidate.empty() || candidate.back() != ' ');
  Check(candidate == driver::ExtractCandidate(examined));
  if (examined.substr(0, 10).find('>') != std::string_view::npos) Check(candidate.empty());
  while (!examined.empty() && examined.back() == ' ') examined.remove_suffix(1);
  Check(examined.size() >= candidate.size() &&
        examined.substr(examined.size() - candidate.size()) == candidate);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckLine(bytes);
  // And line by line, as the file is read.
  size_t start = 0;
  for (size_t i = 0; i <= bytes.size(); ++i) {
    if (i == bytes.size() || bytes[i] == '\r' || bytes[i] == '\n') {
      std::string_view line = bytes.substr(start, i - start);
      CheckLine(line);
      CheckLine(platform::DecodeLine(line, driver::kStealLineLength));
      start = i + 1;
    }
  }
  return 0;
}
