// DOS file names to host paths. The one function through which every name the
// program opens, creates, erases or renames passes.
#pragma once

#include <string>

namespace platform {

// Maps a DOS-style name to a host path:
//  - backslashes become slashes; a drive prefix such as "C:" is dropped;
//  - a last component ending in "." with no other dot loses the dot
//    ("T." names the file T);
//  - each component that does not exist exactly is looked up
//    case-insensitively in its folder, so "TAGS.TLN" finds tags.tln;
//    a component that is not found keeps the spelling given.
// "NUL" and "CON" are names like any other here: the devices they stood for
// are reached only through the child's output redirection.
std::string HostPath(const std::string& dosName);

// The host path of the current folder, with a closing slash.
std::string CurrentFolder();

}  // namespace platform
