// Whole-file operations by name: erase, rename, folders, free space,
// directory search, and the atomic replacement of one file by another.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Tested operations: each returns a DOS code, 0 for success, and takes any
// pending I/O result first (a pending failure is returned instead).
int EraseFile(const std::string& dosName);
int RenameFile(const std::string& oldDosName, const std::string& newDosName);
int MakeFolder(const std::string& dosName);
int RemoveFolder(const std::string& dosName);

// The two by-result operations of the child-program support: they report by
// their result only and never touch the pending I/O result.
bool RenameFileByName(const std::string& oldName, const std::string& newName);
int DeleteFileByName(const std::string& name);

// True when the name leads (through any symlinks) to something that is not a
// regular file: a folder, a device, a FIFO or a socket.
bool IsOtherThanRegularFile(const std::string& dosName);

// Size in bytes, or -1 when the file cannot be examined.
int64_t FileSizeInBytes(const std::string& dosName);

// Bytes available to the program in the file system of the current folder.
int64_t DiskFree();

// DOS attribute bits used by the directory search.
inline constexpr int kAttrReadOnly = 0x01;
inline constexpr int kAttrHidden = 0x02;
inline constexpr int kAttrSystem = 0x04;
inline constexpr int kAttrDirectory = 0x10;
inline constexpr int kAttrArchive = 0x20;

// DOS wildcard match, letters compared without case: "*" matches any run,
// "?" one character; "*.*" also matches names without a dot.
bool MatchesWildcard(const std::string& pattern, const std::string& name);

// The names (name part only) matching filePattern ("C:\TAGS\*.TLN", "*.TLN"), in
// the folder's own order. Ordinary files always match; hidden files (names
// starting with ".") only with kAttrHidden; folders only with kAttrDirectory.
std::vector<std::string> FindFiles(const std::string& filePattern, int attrMask);

// Makes newHostPath the content of targetDosName in one step: flushes it to
// the disk and renames it over the target (keeping the target's real name
// when it was found under another letter case). Both must lie in one folder.
int ReplaceFile(const std::string& newHostPath, const std::string& targetDosName);

// A host path for a temporary file of this run, named after baseName, in the
// folder of targetDosName, so that ReplaceFile never crosses file systems.
// The file is created by the first create under that path (run_temporary.h).
std::string TempPathBeside(const std::string& targetDosName, const std::string& baseName);

}  // namespace platform
