// LORVANE.EXE on damaged and hostile input, without a terminal: databases,
// configurations, messages, steal, word and state files that no correct
// run writes, and odd command lines. Each run must end with the exit code
// its notice or report gives, and write nothing to standard error. Under
// the sanitizer build (make sanitize) the programs are instrumented, so a
// memory fault, a leak or undefined behaviour on any of these paths, at
// exit too, shows up on standard error and fails the case.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "config/config_record.h"
#include "database/tagline_record.h"
#include "tests/support/fixture_files.h"
#include "tests/support/program_run.h"
#include "tests/support/test_folder.h"
#include "tests/support/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RecordFileBytes;
using testing_support::TestFolder;

// Works on its own copy of the bytes, so Good() is left as it was. The index isn't checked: at
// must lie inside the string.
std::string WithByte(std::string bytes, size_t at, uint8_t value) {
  bytes[at] = static_cast<char>(value);
  return bytes;
}

// Bytes that are no text: every value, NULs and Ctrl-Z included.
std::string Garbage(size_t size) {
  // The same size gives the same bytes in every run, so a failing case can be repeated. Garbage(3)
  // is 07 9E 35.
  std::string bytes;
  // 151 is odd, so i * 151 + 7 takes each of the 256 values once before it repeats. Ctrl-Z first
  // comes at index 229 and NUL at 239, so the short pieces of 3, 40 and 100 bytes hold neither.
  for (size_t i = 0; i < size; ++i) bytes += static_cast<char>((i * 151 + 7) % 256);
  return bytes;
}

// Two whole records, the base that the format byte cases change at offset 0 and the partial record
// case lengthens by one byte.
std::string Good() { return RecordFileBytes("A good tagline") + RecordFileBytes("Another good one"); }

// Length bytes above 72, which no correct run writes.
std::string DamagedLengths() {
  // Both records start out well formed, so the length byte is the one thing wrong with them.
  std::string first = RecordFileBytes("A good tagline");
  std::string second = RecordFileBytes("Another good one");
  // Overwrites one byte in place, so the records keep their size and the second still starts where
  // it should. The values are 126 and 255; the second is negative when read as a signed char.
  first.replace(database::kLengthOffset, 1, 1, '\x7e');
  second.replace(database::kLengthOffset, 1, 1, '\xff');
  return first + second;
}

// A well-formed message with a tearline and an origin line, for the cases where another file is
// the damaged one.
const std::string kMessage = "Hello\r\n--- Reader\r\n * Origin: Somewhere (1:2/3)\r\n";

struct BadInput {
  const char* what;
  // May overwrite the good files or add new ones, but what it writes to keys.in is lost, as the
  // test writes that file later.
  std::function<void(const TestFolder&)> prepare;  // after a good configuration and database
  std::vector<std::string> arguments;
  // Read from a file, so an empty string means end of input at the first read. In "u\x1b" the
  // second byte is ESC.
  std::string keys;  // standard input
  // The exact code expected, so a crash or an exit with another error code fails the case as well.
  int exitCode;
};

// To add a case, add a row. Garbage behind a leading "\2" or "\1" is one byte short of a multiple
// of 77, so that the file comes out as whole records: 1 + (77 * 20 - 1) = 1540 bytes, or 20
// records.
const std::vector<BadInput>& Cases() {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid. The lambdas take auto& because prepare hands them a const TestFolder.
  static const std::vector<BadInput> cases = {
      // Databases.
      {"empty database", [](auto& f) { f.WriteFile("LORVANE.TLN", ""); }, {"-NOASK"}, "", 0},
      {"database shorter than a record", [](auto& f) { f.WriteFile("LORVANE.TLN", Garbage(40)); }, {"-NOASK"}, "", 100},
      {"database with a partial record", [](auto& f) { f.WriteFile("LORVANE.TLN", Good() + "x"); }, {"-NOASK"}, "", 1},
      {"format byte 0", [](auto& f) { f.WriteFile("LORVANE.TLN", WithByte(Good(), 0, 0)); }, {"-NOASK"}, "", 1},
      {"format byte 255", [](auto& f) { f.WriteFile("LORVANE.TLN", WithByte(Good(), 0, 255)); }, {"-NOASK"}, "", 1},
      {"records of garbage", [](auto& f) { f.WriteFile("LORVANE.TLN", "\2" + Garbage(77 * 20 - 1)); }, {"-NOASK"}, "", 0},
      {"damaged length bytes",
       [](auto& f) { f.WriteFile("LORVANE.TLN", DamagedLengths()); }, {"-NOASK"}, "", 0},
      {"old format of garbage", [](auto& f) { f.WriteFile("LORVANE.TLN", "\1" + Garbage(77 * 3 - 1)); }, {"-NOASK"}, "", 0},
      {"every record deleted",
       [](auto& f) { f.WriteFile("LORVANE.TLN", RecordFileBytes("gone", 1) + RecordFileBytes("too", 9)); }, {"-NOASK"}, "", 0},
      {"browser over garbage", [](auto& f) { f.WriteFile("LORVANE.TLN", "\2" + Garbage(77 * 40 - 1)); }, {}, "u\x1b", 0},
      {"sort of garbage", [](auto& f) { f.WriteFile("LORVANE.TLN", "\2" + Garbage(77 * 40 - 1)); }, {"-SORT"}, "", 0},
      {"duplicate removal of garbage",
       [](auto& f) { f.WriteFile("LORVANE.TLN", "\2" + Garbage(77 * 40 - 1)); }, {"-DUPE"}, "", 0},
      // Configurations.
      {"configuration of garbage", [](auto& f) { f.WriteFile("LORVANE.CFG", Garbage(1612)); }, {"-NOASK"}, "", 0},
      {"short configuration", [](auto& f) { f.WriteFile("LORVANE.CFG", Garbage(100)); }, {"-NOASK"}, "", 0},
      // Messages and the state file of the two-phase run.
      {"message of garbage", [](auto& f) { f.WriteFile("MSG.TXT", Garbage(5000)); }, {"-NOASK", "-ADD3", "MSG.TXT"}, "", 0},
      {"empty message", [](auto& f) { f.WriteFile("MSG.TXT", ""); }, {"-NOASK", "-ADD3", "MSG.TXT"}, "", 0},
      {"message of one endless line",
       [](auto& f) { f.WriteFile("MSG.TXT", std::string(300000, 'x')); }, {"-NOASK", "-ADD3", "MSG.TXT"}, "", 0},
      {"missing message", [](auto&) {}, {"-NOASK", "-ADD3", "NOSUCH.MSG"}, "", 1},
      {"message that is a folder", [](auto& f) { fs::create_directory(f.Path() + "/MSG.TXT"); }, {"-NOASK", "-ADD3", "MSG.TXT"}, "", 1},
      {"state file of garbage",
       [](auto& f) {
         // The message is sound, so exit code 100 has to come from the state file.
         f.WriteFile("MSG.TXT", kMessage);
         f.WriteFile("LORVANE.DAT", Garbage(3));
       },
       {"-NOASK", "-ADD2", "MSG.TXT"}, "", 100},
      // Steal and suggestion sources.
      {"steal file of garbage",
       [](auto& f) { f.WriteFile("Q", Garbage(20000) + "\r\n... A real one at last\r\n"); }, {"-NOASK"}, "ya", 0},
      {"steal file that is a FIFO", [](auto& f) { mkfifo((f.Path() + "/Q").c_str(), 0600); }, {"-NOASK"}, "y", 0},
      {"steal file that is a link to /dev/zero",
       [](auto& f) { fs::create_symlink("/dev/zero", f.Path() + "/Q"); }, {"-NOASK"}, "y", 0},
      {"signature that is a link to /dev/zero",
       [](auto& f) {
         // /dev/zero never reaches end of file and has no line ends: a run that read the signature
         // to its end, or to the end of a line, would never finish. Exit code 0 is expected, so
         // such a signature mustn't stop the tagging.
         fs::create_symlink("/dev/zero", f.Path() + "/LORVANE.SIG");
         f.WriteFile("MSG.TXT", kMessage);
       },
       {"-NOASK", "-ADD3", "MSG.TXT"}, "", 0},
      {"suggestion source and word file of garbage",
       [](auto& f) {
         // Both files are damaged in one case, and the key "s" asks for the suggestions that read
         // them.
         f.WriteFile("SRC.TXT", Garbage(20000));
         f.WriteFile("LORVANE.WRD", Garbage(3000));
       },
       {"-S:SRC.TXT"}, "s", 1},
      {"suggestion source and word file that are links to /dev/zero",
       [](auto& f) {
         // Same run as the case before, but now neither file has an end, so the case ends only if
         // the reading of both is bounded.
         fs::create_symlink("/dev/zero", f.Path() + "/SRC.TXT");
         fs::create_symlink("/dev/zero", f.Path() + "/LORVANE.WRD");
       },
       {"-S:SRC.TXT"}, "s", 1},
      // Command lines.
      {"unknown switches", [](auto&) {}, {"-NOASK", "-XYZZY", "--", "-"}, "", 0},
      {"database name with a device in it", [](auto&) {}, {"-NOASK", "-T:CON"}, "", 0},
      {"database name too long", [](auto&) {}, {"-NOASK", "-T:" + std::string(300, 'A')}, "", 1},
  };
  return cases;
}

TEST(BadInputE2E, EveryRunEndsWithItsCodeAndNothingOnStandardError) {
  // The checks are EXPECTs, so one bad case doesn't hide the ones after it; c.what tells which one
  // failed.
  for (const BadInput& c : Cases()) {
    // A new folder for each case, so no damaged file, link or FIFO reaches the next one.
    TestFolder folder;
    folder.WriteFile("LORVANE.CFG", testing_support::ConfigFileBytes([](config::ConfigRecord& record) {
      // The steal cases create this file as "Q", without the dot. In the other cases it doesn't
      // exist, so their keys needn't answer a steal prompt.
      record.ImportFileName = "Q.";
    }));
    folder.WriteFile("LORVANE.TLN", Good());
    // Has to come after the good files are written, or they would replace the damaged ones.
    c.prepare(folder);
    folder.WriteFile("keys.in", c.keys);
    // Copies, not links: a sort works with LORVANE.OVR beside the program, and must not touch the
    // built file that other tests share.
    for (const char* program : {"LORVANE.EXE", "LORVANE.OVR"}) {
      fs::copy_file(testing_support::DistProgram(program), fs::path(folder.Path()) / program);
    }
    testing_support::PlainRun run;
    run.program = folder.Path() + "/LORVANE.EXE";
    run.arguments = c.arguments;
    run.input = folder.Path() + "/keys.in";
    // Kept apart from the screen output, so that a single byte on standard error can be told from
    // what the program shows.
    run.errors = "errors.out";
    EXPECT_EQ(testing_support::RunWithoutTerminal(folder.Path(), run), c.exitCode)
        << c.what << "\n" << folder.ReadFile("screen.out");
    std::string errors = folder.ReadFile("errors.out");
    // Cut to 1500 characters, as a sanitizer report can be very long.
    EXPECT_TRUE(errors.empty()) << c.what << ":\n" << errors.substr(0, 1500);
  }
}

}  // namespace
