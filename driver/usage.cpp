/*
 * Answers --help and --version on standard output. AnswerInfoSwitch goes through the parameters,
 * gets the text from UsageText or VersionLine and sends it out with WriteAll. The caller receives
 * an exit code when a text was due, and no value when neither switch was given.
 */
#include "driver/usage.h"

#include <unistd.h>

#include "config/product.h"
#include "platform/host_file.h"

namespace driver {

namespace {

// Fits a 80 x 25 screen with the shell prompt below it.
constexpr const char* kUsage =
    "Usage: lorvane [SWITCH...]\n"
    "Picks a tagline and adds it to a message, the export file or standard output.\n"
    "lorvane runs LORVANE.EXE in your Lorvane folder ($LORVANE_DIR, else\n"
    "~/.local/share/lorvane); LORVANE.EXE itself works in the current folder.\n"
    "\n"
    "  -ADD3 FILE     add a tagline to the written message FILE\n"
    "  -ADD1 FILE     before the editor: note the size of the message FILE\n"
    "  -ADD2 FILE     after the editor: tag FILE, unless the edit was aborted\n"
    "  -PRINT         write a random tagline block to standard output (--print)\n"
    "  -NOASK         pick the tagline at random, without asking\n"
    "  -NOSIG         leave out the signature file LORVANE.SIG\n"
    "  -S:FILE        suggest taglines from the words of FILE\n"
    "  -T:FILE        use the tagline database FILE\n"
    "  -C:FILE        use the configuration FILE instead of LORVANE.CFG\n"
    "  -MONO          monochrome colours (also when NO_COLOR is set)\n"
    "  -CHARSET:UTF8  text files for other programs in UTF-8 (or -CHARSET:CP437)\n"
    "  -CONFIG        the configuration menu\n"
    "  -DUPE, -SORT   remove duplicate taglines, sort the database\n"
    "  -HELP          the help screens\n"
    "  --help         this text\n"
    "  --version      the version\n"
    "\n"
    "Switches may be written in any letter case. The manual: man lorvane\n";

bool WriteAll(const std::string& text) {
  return platform::WriteFully(STDOUT_FILENO, text.data(), text.size());
}

}  // namespace

std::string UsageText() { return kUsage; }

std::string VersionLine() {
  std::string version = config::VersionText();
  // Drops one leading letter, so "v1.00" is shown as "lorvane 1.00"; a version that starts with a
  // digit stays as it is.
  if (!version.empty() && (version[0] == 'v' || version[0] == 'V')) version.erase(0, 1);
  return "lorvane " + version;
}

std::optional<int> AnswerInfoSwitch(const std::vector<std::string>& parameters) {
  // The match is exact, letter case included: "--HELP" and "-HELP" are passed over. With
  // "--version --help" only the version is written, because the first match returns.
  for (const std::string& parameter : parameters) {
    std::string text;
    if (parameter == "--help") text = UsageText();
    // The usage text ends with its own newline; the version line has none, so it is added here.
    if (parameter == "--version") text = VersionLine() + "\n";
    if (!text.empty()) return WriteAll(text) ? 0 : 1;
  }
  return std::nullopt;
}

}  // namespace driver
