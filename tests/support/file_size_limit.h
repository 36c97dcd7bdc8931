// A file-size limit stands in for a full disk: writes past it fail the way
// writes to a full disk do (SIGXFSZ is ignored by the file layer, so they
// fail with EFBIG instead of ending the process). Only the soft limit is
// lowered, so the old one can be set back by any user.
#pragma once

#include <sys/resource.h>

namespace testing_support {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_;
};

}  // namespace testing_support
