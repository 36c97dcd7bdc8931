// The codec and the outside-text reader on arbitrary bytes: nothing is lost
// that has a code page 437 form, what is written as UTF-8 is valid UTF-8,
// and the answers do not depend on the pieces the bytes arrive in.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/charset.h"
#include "platform/io_result.h"
#include "platform/text_file.h"

namespace {

using platform::TextCharset;

void Check(bool condition) {
  if (!condition) std::abort();
}

std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}

void CheckLine(std::string_view line) {
  std::string cp437 = platform::DecodeLine(line);
  if (!platform::ReadsAsUtf8(line)) Check(cp437 == line);  // taken as it is
  // Every code page 437 text survives a trip through UTF-8, byte for byte.
  std::string utf8 = platform::EncodeText(line, TextCharset::Utf8);
  Check(platform::IsValidUtf8(utf8));
  Check(platform::CharacterCount(utf8, TextCharset::Utf8) == line.size());
  Check(platform::DecodeLine(utf8) == line);
  Check(platform::DecodeLine(line, 7).size() <= 7);
  std::string kept = platform::ConvertLine(line, platform::ReadsAsUtf8(line), TextCharset::Utf8, 9);
  Check(platform::IsValidUtf8(kept) && platform::CharacterCount(kept, TextCharset::Utf8) <= 9);
}

void CheckPieces(std::string_view bytes, size_t cut) {
  cut = std::min(cut, bytes.size());
  platform::Utf8Check whole, pieces;
  whole.Feed(bytes);
  pieces.Feed(bytes.substr(0, cut));
  pieces.Feed(bytes.substr(cut));
  Check(whole.Valid() == pieces.Valid() && whole.ReadsAsUtf8() == pieces.ReadsAsUtf8());
  platform::CharsetDetector detector;
  detector.Feed(bytes.substr(0, cut));
  detector.Feed(bytes.substr(cut));
  Check(detector.Result() == platform::DetectCharset(bytes));
}

// The bytes as a file read line by line, in both charsets.
void CheckFile(const std::string& bytes, size_t maxChars) {
  std::filesystem::path path = Folder() / "IN.TXT";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  for (TextCharset linesIn : {TextCharset::Cp437, TextCharset::Utf8}) {
    platform::TextFile file;
    file.Assign(path.string());
    file.ReadAsOutsideText(linesIn);
    Check(file.Reset() == 0);
    for (int lines = 0; !file.Eof(); ++lines) {
      Check(lines <= static_cast<int>(bytes.size()));
      std::string line = file.ReadLine(maxChars);
      Check(platform::CharacterCount(line, linesIn) <= maxChars);
      if (linesIn == TextCharset::Utf8) Check(platform::IsValidUtf8(line));
    }
    Check(file.Close() == 0);
  }
  Check(platform::PendingIOResult() == 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/lorvane-charset-fuzz-XXXXXX";
  if (mkdtemp(folder) == nullptr) std::abort();
  Folder() = folder;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  CheckLine(bytes);
  CheckPieces(bytes, data[0]);
  CheckFile(bytes, 1 + data[0] % 80);
  return 0;
}
