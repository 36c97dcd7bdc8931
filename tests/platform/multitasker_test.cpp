// Multitasker detection on probes that answer like each environment, the
// version and display texts, and the release table.
#include "console/colours.h"
#include "platform/multitasker.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/headless.h"
#include "tests/console/screen_expect.h"
#include "tests/support/run_fixture.h"

namespace platform {
namespace {

using screen_expect::ColoursAt;
using screen_expect::RowIs;

// The builders fill in one environment's answer and leave the other fields at their defaults,
// which count as no answer. Here AL = 0 means present, and BX has the major version in the high
// byte: 021Ah is 2 and 26.
MultitaskerProbe Desqview(uint16_t bx) {
  MultitaskerProbe probe;
  probe.desqviewAl = 0;
  probe.desqviewBx = bx;
  return probe;
}

// The bytes are the other way round from DESQview: 0301h is major 1, minor 3. BX = 0 is no answer.
MultitaskerProbe TopView(uint16_t bx) {
  MultitaskerProbe probe;
  probe.topViewBx = bx;
  return probe;
}

// Major 20 means OS/2, whose version is each number divided by ten, so 20 and 30 give 2.3. Major
// 30 means Windows NT, which gets no version.
MultitaskerProbe DosVersion(uint8_t major, uint8_t minor) {
  MultitaskerProbe probe;
  probe.dosMajor = major;
  probe.dosMinor = minor;
  return probe;
}

// AL is the major version and AH the minor. An AL of 0, 1, 80h or FFh is not taken as enhanced
// mode.
MultitaskerProbe WindowsEnhanced(uint8_t al, uint8_t ah) {
  MultitaskerProbe probe;
  probe.windowsEnhancedAl = al;
  probe.windowsEnhancedAh = ah;
  return probe;
}

// Only 1 and 2 are tested as present; 0 and 3 are not.
MultitaskerProbe DoubleDos(uint8_t al) {
  MultitaskerProbe probe;
  probe.doubleDosAl = al;
  return probe;
}

// AX = 0 means present, so this answer cannot be told by a non-zero value.
MultitaskerProbe WindowsReal(uint16_t ax) {
  MultitaskerProbe probe;
  probe.windowsRealAx = ax;
  return probe;
}

// Both parts are needed: AX must come back as 0 and ES:DI must not be 0.
MultitaskerProbe TaskSwitcher(uint16_t ax, uint32_t esDi) {
  MultitaskerProbe probe;
  probe.taskSwitcherAx = ax;
  probe.taskSwitcherEsDi = esDi;
  return probe;
}

MultitaskerProbe Signature(const std::string& bytes) {
  MultitaskerProbe probe;
  probe.int15Signature = bytes;
  return probe;
}

// DX decides whether VMiX is there, and AX carries the version with the major number in the high
// byte.
MultitaskerProbe Vmix(uint16_t ax, uint16_t dx) {
  MultitaskerProbe probe;
  probe.vmixAx = ax;
  probe.vmixDx = dx;
  return probe;
}

// One row of the detection table: what only labels a failure, kind is the expected result of
// detection, and name the text made from that kind and its version.
struct Case {
  const char* what;
  MultitaskerProbe probe;
  uint8_t kind;
  const char* name;
};

TEST(MultitaskerTest, EachEnvironmentIsFoundAndNamed) {
  const Case cases[] = {
      {"plain DOS", HostProbe(), kNoMultitasker, ""},
      {"DESQview 2.26", Desqview(0x021A), kDesqview, "DESQview v2.26"},
      {"DESQview 2.25 and no TopView answer", Desqview(0x0219), kNoMultitasker, ""},
      {"TopView 1.3", TopView(0x0301), kTopView, "TopView v1.3"},
      {"TopView answering 0001h", TopView(0x0001), kTopView,
       "TaskView, DESQview 2.00-2.25, OmniView, or Compatible"},
      {"TopView answering 0A01h", TopView(0x0A01), kTopView,
       "TaskView, DESQview 2.00-2.25, OmniView, or Compatible"},
      {"OS/2 2.1", DosVersion(20, 10), kOs2, "OS/2 v2.1"},
      {"OS/2 2.3", DosVersion(20, 30), kOs2, "OS/2 v2.3"},
      {"Windows 3.1 enhanced", WindowsEnhanced(3, 10), kWindowsEnhanced,
       "Windows v3.10 in Enhanced Mode"},
      {"Windows 386 answering 01h", WindowsEnhanced(0x01, 0), kNoMultitasker, ""},
      {"Windows answering 80h", WindowsEnhanced(0x80, 0), kNoMultitasker, ""},
      {"Windows answering FFh", WindowsEnhanced(0xFF, 0), kNoMultitasker, ""},
      {"DoubleDOS 1", DoubleDos(1), kDoubleDos, "DoubleDOS"},
      {"DoubleDOS 2", DoubleDos(2), kDoubleDos, "DoubleDOS"},
      {"not DoubleDOS", DoubleDos(3), kNoMultitasker, ""},
      {"Windows real mode", WindowsReal(0), kWindowsRealStandard,
       "Windows 2.xx or 3.x in Real or Standard Mode"},
      {"task switcher", TaskSwitcher(0, 0x12340000), kDosTaskSwitcher,
       "DOS 5.0 Task Switcher or Compatible"},
      {"task switcher without ES:DI", TaskSwitcher(0, 0), kNoMultitasker, ""},
      {"task switcher with AX left", TaskSwitcher(0x4B02, 0x12340000), kNoMultitasker, ""},
      {"MultiDos Plus", Signature("MDOS+"), kMultiDosPlus, "MultiDos Plus"},
      {"another signature", Signature("MDOS-"), kNoMultitasker, ""},
      {"VMiX 1.2", Vmix(0x0102, 0x0798), kVmix, "VMiX v1.2"},
      {"Windows NT", DosVersion(30, 0), kWindowsNt, "Windows NT"},
  };
  for (const Case& c : cases) {
    uint8_t kind = DetectMultitasker(c.probe);
    EXPECT_EQ(kind, c.kind) << c.what;
    // The version is read from the probe for the kind just found, so a row tests detection,
    // version and text in one go. For 021Ah that is kDesqview, then 2 and 26, then "DESQview
    // v2.26".
    EXPECT_EQ(MultitaskerName(kind, MultitaskerVersion(kind, c.probe)), c.name) << c.what;
  }
}

// A probe that answers every presence call; the answers are then withdrawn
// one by one, in the order of testing, and each time the next kind wins.
TEST(MultitaskerTest, TheFirstMatchInTheOrderOfTestingWins) {
  MultitaskerProbe probe = Desqview(0x021A);
  probe.topViewBx = 0x0001;
  probe.dosMajor = 20;
  probe.windowsEnhancedAl = 3;
  probe.doubleDosAl = 1;
  probe.windowsRealAx = 0;
  probe.taskSwitcherAx = 0;
  probe.taskSwitcherEsDi = 1;
  probe.int15Signature = "MDOS+";
  probe.vmixDx = 0x0798;
  // Sets the field that decides a kind to a value meaning absent, and leaves the other kinds'
  // answers in place.
  auto withdraw = [&probe](uint8_t kind) {
    switch (kind) {
      case kDesqview: probe.desqviewAl = 0xFF; break;
      case kTopView: probe.topViewBx = 0; break;
      // OS/2 and Windows NT are told apart by the same field, so both cannot answer at once. NT
      // comes last in the order, so its answer can wait until this step.
      case kOs2: probe.dosMajor = 30; break;  // now only Windows NT's answer
      case kWindowsEnhanced: probe.windowsEnhancedAl = 0; break;
      case kDoubleDos: probe.doubleDosAl = 0; break;
      case kWindowsRealStandard: probe.windowsRealAx = 0x4680; break;
      case kDosTaskSwitcher: probe.taskSwitcherEsDi = 0; break;
      case kMultiDosPlus: probe.int15Signature.clear(); break;
      case kVmix: probe.vmixDx = 0; break;
      case kWindowsNt: probe.dosMajor = 7; break;
    }
  };
  // Relies on the kinds being numbered in the order of testing, from kDesqview to kWindowsNt. A
  // wrong kind stops the test, since the withdrawals after it would no longer match the probe.
  for (uint8_t expected = kDesqview; expected <= kWindowsNt; ++expected) {
    ASSERT_EQ(DetectMultitasker(probe), expected);
    withdraw(expected);
  }
  EXPECT_EQ(DetectMultitasker(probe), kNoMultitasker);
}

TEST(MultitaskerTest, VersionsByKind) {
  EXPECT_EQ(MultitaskerVersion(kDesqview, Desqview(0x021A)), 0x021A);
  EXPECT_EQ(MultitaskerVersion(kTopView, TopView(0x0301)), 0x0103);  // bytes exchanged
  EXPECT_EQ(MultitaskerVersion(kOs2, DosVersion(20, 30)), 0x0203);
  // The minor number is kept in binary: 10 becomes 0Ah, not 10h.
  EXPECT_EQ(MultitaskerVersion(kWindowsEnhanced, WindowsEnhanced(3, 10)), 0x030A);
  EXPECT_EQ(MultitaskerVersion(kVmix, Vmix(0x0102, 0x0798)), 0x0102);
  // The kind decides which field is read, so these kinds give 0 even with a DESQview version in
  // the probe.
  for (uint8_t kind : {kNoMultitasker, kDoubleDos, kWindowsRealStandard, kDosTaskSwitcher,
                       kMultiDosPlus, kWindowsNt}) {
    EXPECT_EQ(MultitaskerVersion(kind, Desqview(0x021A)), 0) << int(kind);
  }
}

TEST(MultitaskerTest, ReleaseCallsByKind) {
  using Calls = std::vector<std::string>;
  const Calls idle = {"INT 28h"};
  for (uint8_t kind : {kNoMultitasker, kWindowsRealStandard, kDosTaskSwitcher, kVmix}) {
    EXPECT_EQ(ReleaseCalls(kind), idle) << int(kind);
  }
  EXPECT_EQ(ReleaseCalls(kDesqview), Calls{"INT 15h AX=1000h"});
  // The lists are compared element by element, so the order of the three calls counts too.
  EXPECT_EQ(ReleaseCalls(kTopView),
            (Calls{"INT 15h AX=101Ah", "INT 15h AX=1000h", "INT 15h AX=1025h"}));
  EXPECT_EQ(ReleaseCalls(kOs2), Calls{"INT 2Fh AX=1680h"});
  EXPECT_EQ(ReleaseCalls(kWindowsEnhanced), Calls{"INT 2Fh AX=1680h"});
  EXPECT_EQ(ReleaseCalls(kDoubleDos), Calls{"INT F4h"});
  EXPECT_EQ(ReleaseCalls(kMultiDosPlus), Calls{"INT 15h AX=0000h"});
  // Windows NT gets no call at all, not even the idle one that plain DOS gets.
  EXPECT_TRUE(ReleaseCalls(kWindowsNt).empty());
}

class MultitaskerLineTest : public testing_support::RunTest {};

TEST_F(MultitaskerLineTest, TheHostIsPlainDos) {
  DetectHostMultitasker();
  EXPECT_EQ(MultitaskerKind(), kNoMultitasker);
  EXPECT_FALSE(MultitaskerPresent());
  ReleaseTimeSlice();  // must simply return
}

TEST_F(MultitaskerLineTest, DisplayLineInColour) {
  // The detected kind and version are kept by the module, and the presence test and the line
  // writer below work from them.
  DetectMultitaskerFrom(Desqview(0x021A));
  EXPECT_TRUE(MultitaskerPresent());
  WriteMultitaskerLine();
  EXPECT_TRUE(RowIs(1, "\xFE DESQview v2.26 Detected"));
  // Two cells for the marker and its space, 14 for "DESQview v2.26" and 9 for " Detected" with its
  // leading space.
  EXPECT_TRUE(ColoursAt(1, 1, "99EEEEEEEEEEEEEEBBBBBBBBB"));
  // The line ends with a line break, so the cursor is on row 2.
  EXPECT_EQ(console::WhereY(), 2);
}

TEST_F(MultitaskerLineTest, DisplayLineInMonochromeGreysOnlyTheMarker) {
  DetectMultitaskerFrom(DosVersion(30, 0));
  // Set before the line is written, as the colours are chosen then. Only the first two cells
  // change, from 9 to 7.
  console::SetMonochrome(true);
  WriteMultitaskerLine();
  EXPECT_TRUE(RowIs(1, "\xFE Windows NT Detected"));
  EXPECT_TRUE(ColoursAt(1, 1, "77EEEEEEEEEEBBBBBBBBB"));
}

}  // namespace
}  // namespace platform
