// The state of a run of the main program, all in one list, and the one reset
// that puts it back to how a run starts.
//
// The program is built around single objects that live for the whole run;
// each belongs to one subsystem, which changes it through its operations.
// Every run starts with the reset (RunProgram), so that a run inherits
// nothing from one before it in the same process, and so does every test
// (tests/support/run_fixture.h): the tests run the program many times in
// one process.
//
// The seven state objects (reset by ResetRunState):
//   config::State()          config/configuration.cpp
//       the configuration record and its file name
//   database::State()        database/record_ops.cpp
//       the database in use: its name, the one open file, the record buffer,
//       the record count, the slot in use
//   manager::State()         manager/browser_state.cpp
//       the browser: window position and lines, search text, stop flag
//   driver::Options()        driver/run_options.cpp
//       the run options of the command line
//   driver::State()          driver/driver_state.cpp
//       the message and export files, the tagline count, whether a print
//       run printed
//   driver::Suggestions()    driver/suggest/suggest.cpp
//       whether a suggestion run found taglines, and the database they came
//       from
//   driver::StealingState()  driver/steal/steal.cpp
//       the answers, counts and rows of a steal, and its index of duplicate
//       keys
//
// Further run state (reset by ResetRunState):
//   platform/io_result.cpp     the pending I/O result an untested operation left
//   platform/run_charset.cpp   the charset of outside text, from the locale
//   platform/multitasker.cpp   the multitasker detected: kind and version
//   console/colours.cpp        the monochrome switch of every screen (kept in
//                              the console state)
//   console/menu_cursor.cpp    console::MenuCursor, where a menu list comes back to
//
// Set when the run starts and kept for it (not reset here):
//   console/console.cpp        the screen: cells, cursor, colours, window and
//                              keys; started afresh by console::Init and
//                              console::headless::Start
//   platform/random.cpp        the random seed, seeded from the clock at
//                              start-up and again before every draw
//   platform/file_lock.cpp     the lock-wait notice the driver installs at
//                              start-up (driver/lock_notice.cpp, which also
//                              keeps the screen its notice covers)
//   platform/runtime_error_report.cpp
//                              the fault handlers' stack and heap reserve,
//                              and the code being reported
//   platform/ending_signals.cpp
//                              a running child and the sorter's rename, which
//                              a signal that ends the run undoes
//
// Resources, given back by whoever took them as the operation ends (never
// reset, so that nothing is left open or behind):
//   platform/run_temporary.cpp     the run's temporary files and their locks
//   platform/record_sharing.cpp    the open record files of one host file
//   platform/child_program.cpp     the redirected standard output, its copy
//   database/database_use.cpp      the lock an operation holds on the database
//   maintenance/sort_database.cpp  the two temporary names of a sort
//   console/terminal.cpp, console/plain.cpp
//                                  raw mode, the signal pipe, and the bytes
//                                  that give the terminal back
//
// Caches, holding nothing of what a run did: console/progress.cpp (the
// progress bar drawn last), maintenance/stored_records.cpp (the records a
// walk decodes into), platform/charset_translit.cpp (transliterations).
//
// Test seams, unset by the tests' fixture (tests/support/run_fixture.h):
// driver/random_pick.cpp (the reseed before a draw; random_pick_test_seam.h),
// maintenance/disk_space.cpp (the free-space query), maintenance/checkpoint.cpp
// (the checkpoint hook), console/headless.cpp (the key-wait observer),
// platform/runtime_error_report.cpp (the hook after a fault report;
// runtime_error_report_test_seam.h). The multitasker kind and the random
// seed are set by tests through platform/multitasker_test_seam.h and
// platform/random_test_seam.h.
#pragma once

namespace driver {

// Puts every object of the first two groups back to how a run starts: the
// files the run holds open are closed (their results discarded), and no
// I/O result is pending.
void ResetRunState();

}  // namespace driver
