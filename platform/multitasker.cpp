// Multitasker detection by the environments' presence calls, evaluated on a
// probe that holds their answers, and the time-slice release. On this target
// the host probe answers as plain DOS, so the kind is always 0 at run time;
// the tests drive the other kinds through probes of their own.
#include "platform/multitasker.h"

#include <sched.h>

#include <array>

#include "console/colours.h"
#include "console/console.h"
#include "console/screen.h"
#include "platform/multitasker_test_seam.h"

namespace platform {

namespace {

// Set once at start-up; the version is kept for the display line.
uint8_t detectedKind = kNoMultitasker;
uint16_t detectedVersion = 0;

using PresenceTest = bool (*)(const MultitaskerProbe&);

struct Presence {
  uint8_t kind;
  PresenceTest test;
};

bool DesqviewAnswers(const MultitaskerProbe& p) {
  return p.desqviewAl != 0xFF && p.desqviewBx >= 0x021A;
}
bool TopViewAnswers(const MultitaskerProbe& p) { return p.topViewBx != 0; }
bool Os2Answers(const MultitaskerProbe& p) { return p.dosMajor == 20; }
bool WindowsEnhancedAnswers(const MultitaskerProbe& p) {
  uint8_t al = p.windowsEnhancedAl;
  return al != 0x00 && al != 0x01 && al != 0x80 && al != 0xFF;
}
bool DoubleDosAnswers(const MultitaskerProbe& p) {
  return p.doubleDosAl == 1 || p.doubleDosAl == 2;
}
bool WindowsRealAnswers(const MultitaskerProbe& p) { return p.windowsRealAx == 0; }
bool TaskSwitcherAnswers(const MultitaskerProbe& p) {
  return p.taskSwitcherEsDi != 0 && p.taskSwitcherAx == 0;
}
bool MultiDosAnswers(const MultitaskerProbe& p) { return p.int15Signature == "MDOS+"; }
bool VmixAnswers(const MultitaskerProbe& p) { return p.vmixDx == 0x0798; }
bool WindowsNtAnswers(const MultitaskerProbe& p) { return p.dosMajor == 30; }

// The order of testing matters: DESQview also answers the TopView call, and
// only the first match counts.
constexpr std::array<Presence, 10> kPresenceTests = {{
    {kDesqview, DesqviewAnswers},
    {kTopView, TopViewAnswers},
    {kOs2, Os2Answers},
    {kWindowsEnhanced, WindowsEnhancedAnswers},
    {kDoubleDos, DoubleDosAnswers},
    {kWindowsRealStandard, WindowsRealAnswers},
    {kDosTaskSwitcher, TaskSwitcherAnswers},
    {kMultiDosPlus, MultiDosAnswers},
    {kVmix, VmixAnswers},
    {kWindowsNt, WindowsNtAnswers},
}};

uint16_t SwapBytes(uint16_t value) {
  return static_cast<uint16_t>((value << 8) | (value >> 8));
}

std::string DottedVersion(uint16_t version) {
  return std::to_string(version >> 8) + "." + std::to_string(version & 0xFF);
}

}  // namespace

MultitaskerProbe HostProbe() { return MultitaskerProbe{}; }

uint8_t DetectMultitasker(const MultitaskerProbe& probe) {
  for (const Presence& presence : kPresenceTests) {
    if (presence.test(probe)) return presence.kind;
  }
  return kNoMultitasker;
}

uint16_t MultitaskerVersion(uint8_t kind, const MultitaskerProbe& probe) {
  switch (kind) {
    case kDesqview:
      return probe.desqviewBx;
    case kTopView:
      if (probe.topViewBx == 0x0001 || probe.topViewBx == 0x0A01) return 0;
      return SwapBytes(probe.topViewBx);
    case kOs2: {
      // OS/2 reports its version times ten as the DOS version (20.30 is 2.3).
      return static_cast<uint16_t>((probe.dosMajor * 256 + probe.dosMinor) / 10);
    }
    case kWindowsEnhanced:
      return static_cast<uint16_t>((probe.windowsEnhancedAl << 8) | probe.windowsEnhancedAh);
    case kVmix:
      return probe.vmixAx;
    default:
      return 0;
  }
}

std::string MultitaskerName(uint8_t kind, uint16_t version) {
  switch (kind) {
    case kDesqview:
      return "DESQview v" + DottedVersion(version);
    case kWindowsEnhanced:
      return "Windows v3." + std::to_string(version & 0xFF) + " in Enhanced Mode";
    case kOs2:
      return "OS/2 v" + DottedVersion(version);
    case kDoubleDos:
      return "DoubleDOS";
    case kMultiDosPlus:
      return "MultiDos Plus";
    case kVmix:
      return "VMiX v" + DottedVersion(version);
    case kTopView:
      if (version != 0) return "TopView v" + DottedVersion(version);
      return "TaskView, DESQview 2.00-2.25, OmniView, or Compatible";
    case kDosTaskSwitcher:
      return "DOS 5.0 Task Switcher or Compatible";
    case kWindowsRealStandard:
      return "Windows 2.xx or 3.x in Real or Standard Mode";
    case kWindowsNt:
      return "Windows NT";
    default:
      return "";
  }
}

std::vector<std::string> ReleaseCalls(uint8_t kind) {
  switch (kind) {
    case kDesqview:
      return {"INT 15h AX=1000h"};
    case kTopView:
      return {"INT 15h AX=101Ah", "INT 15h AX=1000h", "INT 15h AX=1025h"};
    case kOs2:
    case kWindowsEnhanced:
      return {"INT 2Fh AX=1680h"};
    case kDoubleDos:
      return {"INT F4h"};
    case kMultiDosPlus:
      return {"INT 15h AX=0000h"};
    case kWindowsNt:
      return {};
    default:  // none, Windows real or standard mode, task switcher, VMiX
      return {"INT 28h"};
  }
}

uint8_t MultitaskerKind() { return detectedKind; }

bool MultitaskerPresent() { return detectedKind != kNoMultitasker; }

void DetectMultitaskerFrom(const MultitaskerProbe& probe) {
  detectedKind = DetectMultitasker(probe);
  detectedVersion = MultitaskerVersion(detectedKind, probe);
}

void DetectHostMultitasker() { DetectMultitaskerFrom(HostProbe()); }

void SetMultitaskerKindForTest(uint8_t kind) {
  detectedKind = kind;
  detectedVersion = 0;
}

// Every environment's release call amounts to "let the others run" here.
void ReleaseTimeSlice() { sched_yield(); }

void ReleaseTimeSliceUnderMultitasker() {
  if (MultitaskerPresent()) ReleaseTimeSlice();
}

void WriteMultitaskerLine() {
  console::TextColor(console::Role::Marker);
  console::Write(static_cast<char>(254));
  console::Write(' ');
  console::TextColor(console::kYellow);
  console::Write(MultitaskerName(detectedKind, detectedVersion));
  console::TextColor(console::kLightCyan);
  console::Write(" Detected");
  console::WriteLn();
}

}  // namespace platform
