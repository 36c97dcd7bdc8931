// Characters without a code page 437 byte, through glibc's iconv with
// //TRANSLIT. glibc takes the transliterations from the LC_CTYPE locale in
// force: under "C" it knows the quotes, dashes and signs, but turns letters
// such as "ő" or "Ł" into "?". So iconv runs under a C.UTF-8 locale of its
// own, whatever locale the run was started in, and the program's own
// locale is never changed.
#include <iconv.h>
#include <locale.h>

#include <array>
#include <unordered_map>

#include "console/cp437.h"
#include "platform/charset.h"

namespace platform {

namespace {

constexpr const char* kTransliterationLocales[] = {"C.UTF-8", "C.utf8", "en_US.UTF-8"};
constexpr size_t kMostRemembered = 4096;

struct Transliterator {
  iconv_t descriptor = reinterpret_cast<iconv_t>(-1);
  locale_t locale = nullptr;

  Transliterator() {
    for (const char* name : kTransliterationLocales) {
      locale = newlocale(LC_CTYPE_MASK, name, nullptr);
      if (locale != nullptr) break;
    }
    descriptor = iconv_open("IBM437//TRANSLIT", "UTF-8");
  }
  ~Transliterator() {
    if (descriptor != reinterpret_cast<iconv_t>(-1)) iconv_close(descriptor);
    if (locale != nullptr) freelocale(locale);
  }
};

// Runs iconv on one character under the transliteration locale; false when
// it fails outright.
bool Convert(Transliterator& t, std::string& utf8, std::string& out) {
  std::array<char, 32> buffer{};
  char* in = utf8.data();
  size_t inLeft = utf8.size();
  char* to = buffer.data();
  size_t toLeft = buffer.size();
  locale_t previous = t.locale != nullptr ? uselocale(t.locale) : nullptr;
  size_t result = iconv(t.descriptor, &in, &inLeft, &to, &toLeft);
  iconv(t.descriptor, nullptr, nullptr, nullptr, nullptr);
  if (previous != nullptr) uselocale(previous);
  if (result == static_cast<size_t>(-1)) return false;
  out.assign(buffer.data(), to);
  return true;
}

}  // namespace

// A text holds few distinct characters without a code page 437 form, and
// each may come on every line, so iconv is asked once for each.
std::string Transliterate(char32_t codePoint) {
  static Transliterator t;
  static std::unordered_map<char32_t, std::string> known;
  auto found = known.find(codePoint);
  if (found != known.end()) return found->second;
  std::string utf8;
  console::AppendUtf8(utf8, codePoint);
  std::string out;
  bool converted = t.descriptor != reinterpret_cast<iconv_t>(-1) && Convert(t, utf8, out);
  if (!converted) out = "?";
  if (known.size() < kMostRemembered) known.emplace(codePoint, out);
  return out;
}

}  // namespace platform
