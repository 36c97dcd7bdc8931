#include "console/text.h"

#include <array>

#include "platform/io_result.h"
#include "platform/text_file.h"

namespace console {

std::string UpCaseText(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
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

bool IsValidFileName(std::string& name, size_t maxLength) {
  static constexpr std::array<const char*, 12> kDevices = {
      "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3", "LPT4", "PRN", "NUL", "AUX", "CON"};
  name = UpCaseText(name);
  if (name.size() > maxLength) name.resize(maxLength);
  if (name.find_first_of(" <>|") != std::string::npos) return false;
  for (const char* device : kDevices) {
    if (name.find(device) != std::string::npos) return false;
  }
  return true;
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
