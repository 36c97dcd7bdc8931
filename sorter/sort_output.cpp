/*
 * Brings the job's runs together into the output: a single new run is renamed into place, while
 * none or several go through MergeIntoOutput. That shrinks job.runs with ReduceRuns until one
 * merge can take them all, merges them into a temporary file and renames it over the output. Each
 * new file is listed in job.created, so that the caller can remove it after a failure, and merged
 * runs are deleted once their lines are in a closed file.
 */
#include <algorithm>
#include <cerrno>

#include "sorter/handles.h"
#include "sorter/line_writer.h"
#include "sorter/merge.h"
#include "sorter/merge_plan.h"
#include "sorter/sizes.h"
#include "sorter/sort_job.h"
#include "sorter/temp_dir.h"

namespace sorter {

void DeleteRun(const SortJob& job, const std::string& name) {
  // The old output can be listed as a run, and after the last rename its name holds the merged
  // result, which must not go.
  if (job.outputIsFirstRun && name == job.outputName) return;
  RemoveFile(name);
}

int KeepSingleRun(SortJob& job) {
  if (!job.outputIsFirstRun) {
    const std::string& run = job.runs.front();
    if (!RenameFile(run, job.outputName)) {
      Say(job.options, "Could not rename " + run + " to " + job.outputName);
      return 0;  // the run stays in the scratch folder, which is then kept
    }
    job.stats.renamedSingleRun = true;
  }
  RemoveTempDir(job.tempDir);
  return 0;
}

namespace {

// Merges runs into the open file; `name` is the file as the user knows it.
Status WriteMerged(SortJob& job, const std::vector<std::string>& runs, FileHandle& file,
                   const std::string& name) {
  LineWriter out(file.fd(), job.options.io.write, kOutputBufferSize);
  Status merged = MergeRuns(runs, job.options.io, out, name);
  if (!merged.ok()) return merged;
  if (!out.Flush() || !file.Close()) return Status::Failed("Error writing ", name);
  ++job.stats.mergePasses;
  return Status::Ok();
}

Status MergeIntoNewRun(SortJob& job, const std::vector<std::string>& group, std::string& name) {
  name = RunFileName(job.tempDir, ++job.runCounter);
  FileHandle file = CreateForWriting(name);
  if (!file.IsOpen()) return Status::Failed(" error creating file ", name);
  // Listed before the merge, so a half-written file is removed too when the merge fails.
  job.created.push_back(name);
  Status merged = WriteMerged(job, group, file, name);
  if (!merged.ok()) return merged;
  for (const std::string& run : group) DeleteRun(job, run);
  return Status::Ok();
}

Status ReduceRuns(SortJob& job, size_t batch) {
  for (;;) {
    std::vector<size_t> groups = PlanMergePass(job.runs.size(), batch);
    if (groups.empty()) return Status::Ok();
    std::vector<std::string> next;
    auto from = job.runs.begin();
    for (size_t size : groups) {
      std::string merged;
      Status status = MergeIntoNewRun(job, std::vector<std::string>(from, from + size), merged);
      if (!status.ok()) return status;
      next.push_back(merged);
      from += size;
    }
    // 300 runs with a batch of 248 give one group of 53; its new run and the 247 left make 248, so
    // the next plan is empty.
    next.insert(next.end(), from, job.runs.end());
    job.runs = std::move(next);
  }
}

// The merged output is written beside the output's final place, so the
// rename that puts it there stays on one file system: in the scratch folder
// for an output in the current folder, else in the output's own folder.
FileHandle CreateFinalTarget(SortJob& job, std::string& name) {
  size_t slash = job.outputName.rfind('/');
  FileHandle file;
  if (slash == std::string::npos) {
    name = RunFileName(job.tempDir, ++job.runCounter);
    file = CreateForWriting(name);
  } else {
    std::string folder = job.outputName.substr(0, slash + 1);
    for (int attempt = 1; attempt < 1000 && !file.IsOpen(); ++attempt) {
      name = folder + ".ORDANEX." + std::to_string(attempt);
      file = CreateNew(name);
      // Only a taken name is worth another number.
      if (!file.IsOpen() && errno != EEXIST) break;
    }
  }
  if (file.IsOpen()) job.created.push_back(name);
  // On a signal RemoveTempDirNow clears the scratch folder, so it must be told of a file
  // elsewhere.
  if (file.IsOpen() && slash != std::string::npos) NoteFileOutside(name);
  return file;
}

}  // namespace

Status MergeIntoOutput(SortJob& job) {
  // PlanMergePass divides by batch - 1, so a smaller mergeBatch is raised to 2.
  size_t batch = ReserveMergeHandles(std::max<size_t>(job.options.mergeBatch, 2));
  Status status = ReduceRuns(job, batch);
  if (!status.ok()) return status;
  std::string temporary;
  FileHandle file = CreateFinalTarget(job, temporary);
  if (!file.IsOpen()) return Status::Failed(" error creating file ", job.outputName);
  // Without runs this writes an empty file, which becomes the output.
  status = WriteMerged(job, job.runs, file, job.outputName);
  if (!status.ok()) return status;
  if (!RenameFile(temporary, job.outputName)) {
    return Status::Failed(" error creating file ", job.outputName);
  }
  ForgetFileOutside();
  for (const std::string& run : job.runs) DeleteRun(job, run);
  return Status::Ok();
}

}  // namespace sorter
