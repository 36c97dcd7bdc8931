#include "sorter/sort_program.h"

#include <unistd.h>

#include "sorter/sort_job.h"
#include "sorter/temp_dir.h"

namespace sorter {

void Say(const Options& options, std::string_view line) {
  if (options.say) {
    options.say(line);
    return;
  }
  std::string text = std::string(line) + "\n";
  // Nobody may be listening (the caller sends us to /dev/null); a lost
  // message changes nothing.
  ssize_t ignored = ::write(STDOUT_FILENO, text.data(), text.size());
  (void)ignored;
}

namespace {

// Nothing the sorter made is needed any more once it gives up: the inputs
// and an existing output are untouched, the runs hold copies of their lines.
int Abandon(SortJob& job, const Status& failure) {
  Say(job.options, failure.message);
  for (const std::string& name : job.created) RemoveFile(name);
  ForgetFileOutside();
  RemoveTempDir(job.tempDir);
  return 1;
}

}  // namespace

int Sort(const std::vector<std::string>& arguments, const Options& options, Stats& stats) {
  if (arguments.size() < 2) {
    Say(options, "Lorvane's Sorting Routine");
    return 0;
  }
  SortJob job(options, stats);
  if (!CreateTempDir(job.tempDir)) {
    Say(options, "Cannot create temporary directory!");
    return 0;
  }
  job.outputName = arguments.back();
  TakeExistingOutput(job);
  Status status = SortInputs(job, std::vector<std::string>(arguments.begin(), arguments.end() - 1));
  stats.runs = job.runs.size();
  if (status.ok() && job.runs.size() == 1) return KeepSingleRun(job);
  if (status.ok()) status = MergeIntoOutput(job);
  if (!status.ok()) return Abandon(job, status);
  RemoveTempDir(job.tempDir);
  return 0;
}

}  // namespace sorter
