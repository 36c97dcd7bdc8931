/*
 * Takes a run from its parameters to its end: RunProgram resets the state, reads the
 * configuration, makes the main pass over the parameters and lets DispatchRunMode pick one mode
 * from the options. The print, configuration and maintenance modes end the program themselves, so
 * the order of the tests there decides which wins when several are asked for.
 */
#include "driver/run_modes.h"

#include "config/config_menu.h"
#include "config/configuration.h"
#include "config/product.h"
#include "console/banner.h"
#include "console/console.h"
#include "database/database.h"
#include "driver/driver_state.h"
#include "driver/message_rewrite.h"
#include "driver/notices.h"
#include "driver/print_run.h"
#include "driver/run_options.h"
#include "driver/run_state.h"
#include "driver/selection.h"
#include "driver/settings.h"
#include "driver/steal/steal.h"
#include "driver/tagline_block.h"
#include "maintenance/maintenance.h"
#include "platform/exit.h"
#include "platform/multitasker.h"
#include "platform/random.h"

namespace driver {

namespace {

// A database that ends in part of a record is refused by every other run;
// the sort and the duplicate removal write it back whole.
[[noreturn]] void MaintenanceRun() {
  database::OpenDatabaseForMaintenance();
  // With both switches given, duplicates are removed first and the sort works on what is left.
  if (Options().DupeRun) {
    console::WriteLn();
    maintenance::RemoveDuplicates(false);
    console::FlushKeys();
  }
  if (Options().SortRun) {
    console::WriteLn();
    bool sortFailed = false;
    maintenance::SortDatabase(sortFailed);
    console::FlushKeys();
    console::WriteLn();
  }
  console::ShowCursor();
  CloseDatabase();
  platform::EndProgram(0);
}

void ShowStartScreens() {
  if (Options().OpeningScreenAllowed && config::Config().OpeningScreen) {
    console::ShowOpeningScreen(config::VersionText());
  }
  console::ClrScr();
  console::ShowTitleBanner(config::ProductName(), config::VersionText());
}

// Start-up before the command line's main pass.
void StartUp(const Parameters& parameters) {
  database::DatabaseState& db = database::State();
  db.RecordBuffer = database::TaglineRecord{};
  db.RecordBuffer.Version = database::kCurrentVersion;
  db.CurrentFileSlot = 0;
  if (platform::MultitaskerPresent()) console::SetDirectVideo(false);
  TakeNoColorPreference();
  PreScanForAdd1(parameters);
  // Set before the configuration is checked or loaded, because a notice raised there already needs
  // to know that no key will come.
  Options().PrintRun = AsksForPrint(parameters);
  if (Options().PrintRun) CheckPrintConfiguration(parameters);
  PreScanConfigNames(parameters);
  config::LoadConfiguration();
  ApplyMonochrome();
  // A print run that fails early sends its screen text to standard error, and the banner would be
  // part of it.
  if (!Options().PrintRun) ShowStartScreens();
  TakeConfiguredDatabase();
}

}  // namespace

void RunProgram(const Parameters& parameters) {
  ResetRunState();
  StartUp(parameters);
  // RandomPick seeds again before each draw, so its draws don't depend on this seed.
  platform::SeedRandomFromClock();
  MainPass(parameters);
  DispatchRunMode();
}

void DispatchRunMode() {
  const RunOptions& o = Options();
  // PrintRun never returns: with -PRINT and a sort asked for together, a tagline is printed and
  // nothing is sorted.
  if (o.PrintRun) PrintRun();  // no screen, so none of the modes below
  if (o.ConfigRun) {
    config::ConfigMenu(false);
    platform::EndProgram(0);
  }
  if (o.DupeRun || o.SortRun) MaintenanceRun();
  TaggingRun();
}

void TaggingRun() {
  State().ExportFile.Assign(config::Config().ExportFileName);
  database::OpenDatabase();
  WriteBuildNotices(config::VersionText());
  if (platform::MultitaskerPresent()) platform::WriteMultitaskerLine();
  StealTaglines();
  const std::string chosenTagline = ChooseTagline();
  CountTaglinesForBlock();
  // RewriteMessage doesn't return, so the export file is written only when no message file was
  // given.
  if (Options().MessageFileGiven) RewriteMessage(chosenTagline);
  WriteExportFile(chosenTagline);
}

}  // namespace driver
