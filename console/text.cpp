#include "console/text.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/io_result.h"
#include "platform/text_file.h"

namespace console {

std::string UpCaseText(std::string text) {
  for (char& c : text) c = UpCase(c);
  return text;
}

std::string LowCaseText(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return text;
}

std::string& RightTrim(std::string& text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

int TextPos(const std::string& part, const std::string& text) {
  if (part.empty() || text.empty() || part.size() > text.size()) return 0;
  size_t at = text.find(part);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

void EnsureDot(std::string& name, size_t maxLength) {
  if (name.find('.') == std::string::npos) name += '.';
  if (name.size() > maxLength) name.resize(maxLength);
}

namespace {

// DOS reserves these names for its devices as a whole file name, with or
// without an extension ("CON", "CON.TXT"), in any folder of a path; a name
// that merely contains one ("SECOND.TLN", ".CONFIG") is an ordinary file.
constexpr std::array<std::string_view, 12> kDeviceNames = {
    "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3", "LPT4", "PRN", "NUL", "AUX", "CON"};

bool IsDeviceName(std::string_view part) {
  std::string_view stem = part.substr(0, part.find('.'));
  return std::find(kDeviceNames.begin(), kDeviceNames.end(), stem) != kDeviceNames.end();
}

// The parts of a path between "\", "/" and ":" (a drive, or "CON:").
bool NamesADevice(std::string_view name) {
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = std::min(name.find_first_of("\\/:", start), name.size());
    if (IsDeviceName(name.substr(start, end - start))) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

bool IsValidFileName(std::string& name, size_t maxLength) {
  name = UpCaseText(name);
  if (name.size() > maxLength) name.resize(maxLength);
  if (name.find_first_of(" <>|") != std::string::npos) return false;
  return !NamesADevice(name);
}

bool FileExists(const std::string& name) {
  platform::TextFile file;
  file.Assign(name);
  if (file.Reset() != 0) return false;
  file.Close();
  platform::IOResult();
  return true;
}

std::string WithCommas(int64_t n) {
  std::string digits = std::to_string(n);
  std::string out;
  int count = 0;
  for (size_t i = digits.size(); i-- > 0;) {
    out.insert(out.begin(), digits[i]);
    if (++count % 3 == 0 && i > 0 && digits[i - 1] != '-') out.insert(out.begin(), ',');
  }
  return out;
}

}  // namespace console
