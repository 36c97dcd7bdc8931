/*
 * Turns one input argument into the list of regular files it names. FindInputFiles splits the
 * argument into folder, prefix and pattern, then either collects every wildcard match or tries the
 * exact name before a search that ignores case. A folder that cannot be opened gives an empty
 * list, just as no match does.
 */
#include "sorter/dos_match.h"

#include <dirent.h>
#include <sys/stat.h>

#include "sorter/order.h"

namespace sorter {

namespace {

bool SameLetter(char a, char b) {
  return FoldByte(static_cast<unsigned char>(a)) == FoldByte(static_cast<unsigned char>(b));
}

// Wildcard match with backtracking to the last '*'.
bool MatchesGlob(std::string_view pattern, std::string_view name) {
  size_t p = 0, n = 0;
  size_t starAt = std::string_view::npos, resumeAt = 0;
  while (n < name.size()) {
    // Tested before the letter comparison, so a '*' in the pattern acts as a wildcard even when
    // the name has a '*' there too.
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || SameLetter(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::string_view::npos) {
      // On a mismatch the last '*' swallows one more character and matching restarts behind it.
      // With "*ab" and "aab", the 'b' fails on the second 'a', so the retry starts at index 1 and
      // succeeds.
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool HasWildcards(std::string_view pattern) {
  return pattern.find_first_of("*?") != std::string_view::npos;
}

struct SearchPlace {
  std::string folder;  // as given to opendir
  std::string prefix;  // put before a name to open it
  std::string pattern;
};

SearchPlace SplitArgument(const std::string& argument) {
  // The cut comes before the split, so the folder part uses up characters too: "data/file.text"
  // becomes "data/file.te".
  std::string cut = argument.substr(0, kArgumentChars);
  size_t slash = cut.rfind('/');
  if (slash == std::string::npos) return SearchPlace{".", "", cut};
  std::string folder = slash == 0 ? "/" : cut.substr(0, slash);
  return SearchPlace{folder, cut.substr(0, slash + 1), cut.substr(slash + 1)};
}

bool StatRegular(const std::string& path, InputFile& file) {
  struct stat info;
  // stat follows symbolic links, so a link to a regular file is accepted.
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  file = InputFile{path, info.st_dev, info.st_ino};
  return true;
}

std::vector<InputFile> SearchFolder(const SearchPlace& place, bool firstOnly) {
  std::vector<InputFile> found;
  DIR* folder = ::opendir(place.folder.c_str());
  if (folder == nullptr) return found;
  while (dirent* entry = ::readdir(folder)) {
    InputFile file;
    if (!MatchesDosPattern(place.pattern, entry->d_name)) continue;
    if (!StatRegular(place.prefix + entry->d_name, file)) continue;
    found.push_back(file);
    if (firstOnly) break;
  }
  ::closedir(folder);
  return found;
}

}  // namespace

bool MatchesDosPattern(std::string_view pattern, std::string_view name) {
  if (MatchesGlob(pattern, name)) return true;
  // "rep*.*" also takes "report", because the name has no dot and matches "rep*".
  bool anyExtension = pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*";
  return anyExtension && name.find('.') == std::string_view::npos &&
         MatchesGlob(pattern.substr(0, pattern.size() - 2), name);
}

std::vector<InputFile> FindInputFiles(const std::string& argument) {
  SearchPlace place = SplitArgument(argument);
  // An empty argument, or one ending in '/' after the cut, names no file.
  if (place.pattern.empty()) return {};
  if (HasWildcards(place.pattern)) return SearchFolder(place, false);
  InputFile exact;
  if (StatRegular(place.prefix + place.pattern, exact)) return {exact};
  return SearchFolder(place, true);
}

}  // namespace sorter
