#include "platform/run_charset.h"

#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>

#include <cstdlib>
#include <vector>

#include "console/text.h"
#include "platform/dos_name.h"
#include "platform/io_result.h"
#include "platform/record_file.h"

namespace platform {

namespace {

constexpr int kDetectChunk = 64 * 1024;

std::string UpperAsciiWithoutDashes(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '-' || c == '_') continue;
    out += console::UpCase(c);
  }
  return out;
}

// The locale name the C library would take for LC_CTYPE.
const char* LocaleName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

// A locale that is named but not installed (common in containers) still
// says what the user's terminal speaks.
TextCharset CharsetOfLocaleName(std::string_view name) {
  std::string upper = UpperAsciiWithoutDashes(name);
  return upper.find("UTF8") != std::string::npos ? TextCharset::Utf8 : TextCharset::Cp437;
}

std::optional<TextCharset>& ChosenCharset() {
  static std::optional<TextCharset> charset;
  return charset;
}

// A failure already pending belongs to the caller and is left for it.
DetectedCharset DetectFile(const std::string& dosName) {
  if (PendingIOResult() != 0) return DetectedCharset::Ascii;
  struct stat info;
  if (stat(HostPath(dosName).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return DetectedCharset::Ascii;
  RecordFile file;
  file.Assign(dosName);
  if (file.Reset(1, OpenMode::ReadOnly) != 0) return DetectedCharset::Ascii;
  CharsetDetector detector;
  std::vector<char> chunk(kDetectChunk);
  int got = 0;
  do {
    file.BlockRead(chunk.data(), kDetectChunk, &got);
    detector.Feed(std::string_view(chunk.data(), got));
  } while (got > 0);
  file.Close();  // whatever failed here, the write that follows reports
  IOResult();
  return detector.Result();
}

}  // namespace

std::optional<TextCharset> CharsetNamed(std::string_view name) {
  std::string upper = UpperAsciiWithoutDashes(name);
  if (upper == "UTF8") return TextCharset::Utf8;
  if (upper == "CP437" || upper == "437") return TextCharset::Cp437;
  return std::nullopt;
}

TextCharset CharsetOfCodeset(std::string_view codeset) {
  return UpperAsciiWithoutDashes(codeset) == "UTF8" ? TextCharset::Utf8 : TextCharset::Cp437;
}

TextCharset ChooseRunCharset(const char* variable, TextCharset localeCharset) {
  std::optional<TextCharset> named = variable != nullptr ? CharsetNamed(variable) : std::nullopt;
  return named.value_or(localeCharset);
}

// newlocale reads the environment as setlocale(LC_CTYPE, "") would, without
// changing the locale the program runs in.
TextCharset LocaleCharset() {
  locale_t locale = newlocale(LC_CTYPE_MASK, "", nullptr);
  if (locale == nullptr) return CharsetOfLocaleName(LocaleName());
  TextCharset charset = CharsetOfCodeset(nl_langinfo_l(CODESET, locale));
  freelocale(locale);
  return charset;
}

TextCharset RunTextCharset() {
  if (!ChosenCharset()) ChosenCharset() = ChooseRunCharset(std::getenv(kCharsetVariable), LocaleCharset());
  return *ChosenCharset();
}

void SetRunTextCharset(TextCharset charset) { ChosenCharset() = charset; }

void ResetRunTextCharset() { ChosenCharset().reset(); }

TextCharset CharsetToAppendTo(const std::string& dosName) {
  return CharsetForWriting(DetectFile(dosName), RunTextCharset());
}

}  // namespace platform
