#include <sys/stat.h>

#include "sorter/dos_match.h"
#include "sorter/line_reader.h"
#include "sorter/line_writer.h"
#include "sorter/sizes.h"
#include "sorter/sort_job.h"
#include "sorter/temp_dir.h"

namespace sorter {

// An empty output adds no line: it is simply replaced, so that a caller that
// keeps the output's name for itself with an empty file costs no merge.
void TakeExistingOutput(SortJob& job) {
  struct stat info;
  if (::stat(job.outputName.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0) return;
  job.outputIsFirstRun = true;
  job.outputDevice = info.st_dev;
  job.outputInode = info.st_ino;
  job.runs.push_back(job.outputName);
  job.runCounter = 1;
  job.stats.outputWasRun = true;
}

namespace {

Status WriteRun(SortJob& job, Chunk& chunk) {
  std::string name = RunFileName(job.tempDir, ++job.runCounter);
  FileHandle file = CreateForWriting(name);
  if (!file.IsOpen()) return Status::Failed(" error creating file ", name);
  job.created.push_back(name);
  chunk.Sort();
  LineWriter out(file.fd(), job.options.io.write, kRunWriteBufferSize);
  if (!chunk.WriteTo(out) || !file.Close()) return Status::Failed("Error writing ", name);
  job.runs.push_back(name);
  job.stats.runLines.push_back(chunk.LinesKept());
  return Status::Ok();
}

// A chunk is read up to its full count; the next one starts with the next
// line, and a file that has no line left makes no further run.
Status SortFile(SortJob& job, const std::string& path) {
  FileHandle file = OpenForReading(path);
  if (!file.IsOpen()) {
    Say(job.options, " error opening file " + path);
    return Status::Ok();
  }
  if (!job.chunk) job.chunk = std::make_unique<Chunk>();
  Chunk& chunk = *job.chunk;
  LineReader in(file.fd(), job.options.io.read, kInputBufferSize);
  for (;;) {
    chunk.Clear();
    ReadStatus status = ReadStatus::kLine;
    std::string_view line;
    while (!chunk.Full() && (status = in.Next(line)) == ReadStatus::kLine) chunk.Add(line);
    // Sorting only what could be read would leave lines out of the output.
    if (status == ReadStatus::kError) return Status::Failed("Error reading ", path);
    if (chunk.LinesRead() == 0) return Status::Ok();
    Status written = WriteRun(job, chunk);
    if (!written.ok() || status == ReadStatus::kEnd) return written;
  }
}

// An existing output is the first run already; an input pattern that also
// matches it must not bring its lines in a second time.
bool IsTheOutput(const SortJob& job, const InputFile& file) {
  return job.outputIsFirstRun && file.device == job.outputDevice && file.inode == job.outputInode;
}

}  // namespace

Status SortInputs(SortJob& job, const std::vector<std::string>& inputs) {
  for (const std::string& argument : inputs) {
    for (const InputFile& file : FindInputFiles(argument)) {
      if (IsTheOutput(job, file)) continue;
      Status status = SortFile(job, file.path);
      if (!status.ok()) return status;
    }
  }
  return Status::Ok();
}

}  // namespace sorter
