// Helpers shared by the sorter's tests: a fresh folder that is the current
// folder for one test, files of CR LF lines, and a run of the built sorter
// program with its exit code and what it printed.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace sorter_test {

namespace fs = std::filesystem;

class SorterFolder {
 public:
  SorterFolder() {
    previous_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "ordanex-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    fs::current_path(path_);
  }
  ~SorterFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
  }
  SorterFolder(const SorterFolder&) = delete;
  SorterFolder& operator=(const SorterFolder&) = delete;

  const std::string& Path() const { return path_; }

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(fs::path(path_) / name, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(fs::path(path_) / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool Exists(const std::string& name) const { return fs::exists(fs::path(path_) / name); }
  // Every name in the folder, sorted; the scratch folder shows up here when
  // it was left behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string path_;
  fs::path previous_;
};

// Lines joined, each ended by CR LF.
inline std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// "Line 00001" ... : count distinct lines that sort in the order written.
inline std::vector<std::string> NumberedLines(int count, const std::string& prefix = "Line ") {
  std::vector<std::string> lines;
  char number[16];
  for (int i = 1; i <= count; ++i) {
    std::snprintf(number, sizeof number, "%05d", i);
    lines.push_back(prefix + number);
  }
  return lines;
}

struct ProgramRun {
  int exitCode = -1;
  std::string printed;  // standard output
};

struct RunSetup {
  rlim_t fileSizeLimit = RLIM_INFINITY;
  // Run without the rights of root, so that file permissions hold; only has
  // an effect when the tests run as root.
  bool unprivileged = false;
  // A signal sent to the sorter this long after it was started (0: none).
  int signalNumber = 0;
  int signalAfterUs = 0;
};

// The exit code of a run that could not start the sorter as an unprivileged
// user; the test skips then.
inline constexpr int kNotStartedUnprivileged = 125;

// The sorter as a user without root's rights can start it. The build's copy
// may lie below a folder only its owner can enter (a checkout in /root) or
// lack the rights for others (built under umask 077), so it is copied into
// a folder of its own with mode 0755, and started through a handle opened
// before the rights are dropped, so that the folders above the copy need
// not be open to that user either.
class UnprivilegedSorter {
 public:
  UnprivilegedSorter() {
    std::string pattern = (fs::temp_directory_path() / "ordanex-copy-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    std::string copy = folder_ + "/ORDANEX";
    std::error_code failed;
    fs::copy_file(LORVANE_SORTER, copy, failed);
    if (failed || ::chmod(folder_.c_str(), 0755) != 0 || ::chmod(copy.c_str(), 0755) != 0) return;
    fd_ = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC);
  }
  ~UnprivilegedSorter() {
    if (fd_ >= 0) ::close(fd_);
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }
  UnprivilegedSorter(const UnprivilegedSorter&) = delete;
  UnprivilegedSorter& operator=(const UnprivilegedSorter&) = delete;

  int Fd() const { return fd_; }

 private:
  std::string folder_;
  int fd_ = -1;
};

inline void DropRootRights() {
  ::setgroups(0, nullptr);
  if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(kNotStartedUnprivileged);
}

// sorterFd >= 0: run as an unprivileged user, from that handle.
inline void StartSorter(const std::string& folder, const std::vector<std::string>& arguments,
                        const RunSetup& setup, int outputFd, int sorterFd) {
  if (::chdir(folder.c_str()) != 0) ::_exit(127);
  if (setup.fileSizeLimit != RLIM_INFINITY) {
    rlimit limit{setup.fileSizeLimit, setup.fileSizeLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ::dup2(outputFd, STDOUT_FILENO);
  std::vector<char*> argv{const_cast<char*>(LORVANE_SORTER)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  if (sorterFd < 0) {
    ::execv(LORVANE_SORTER, argv.data());
    ::_exit(127);
  }
  DropRootRights();
  ::fexecve(sorterFd, argv.data(), environ);
  ::_exit(kNotStartedUnprivileged);
}

// Runs the built sorter in folder, reading what it prints through outputFd's
// other end (a pipe or a terminal).
inline ProgramRun RunSorterThrough(int readFd, int writeFd, const std::string& folder,
                                   const std::vector<std::string>& arguments, const RunSetup& setup) {
  ProgramRun run;
  std::optional<UnprivilegedSorter> unprivileged;
  if (setup.unprivileged && ::geteuid() == 0) unprivileged.emplace();
  int sorterFd = unprivileged ? unprivileged->Fd() : -1;
  if (unprivileged && sorterFd < 0) {
    ::close(readFd);
    ::close(writeFd);
    run.exitCode = kNotStartedUnprivileged;
    return run;
  }
  pid_t child = ::fork();
  if (child == 0) {
    ::close(readFd);
    StartSorter(folder, arguments, setup, writeFd, sorterFd);
  }
  ::close(writeFd);
  if (setup.signalNumber != 0) {
    ::usleep(setup.signalAfterUs);
    ::kill(child, setup.signalNumber);
  }
  char buffer[4096];
  for (ssize_t got; (got = ::read(readFd, buffer, sizeof buffer)) > 0;) run.printed.append(buffer, got);
  ::close(readFd);
  int status = 0;
  ::waitpid(child, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

inline ProgramRun RunSorter(const std::string& folder, const std::vector<std::string>& arguments,
                            const RunSetup& setup = {}) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  return RunSorterThrough(pipeFds[0], pipeFds[1], folder, arguments, setup);
}

}  // namespace sorter_test
