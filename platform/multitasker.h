// Multitasker detection and time-slice release. None of the DOS environments
// exist on this target: the presence tests run against a probe, and the real
// probe answers every test as plain DOS would, so the kind is 0 here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum MultitaskerKindValue : uint8_t {
  kNoMultitasker = 0,
  kDesqview = 1,
  kTopView = 2,
  kOs2 = 3,
  kWindowsEnhanced = 4,
  kDoubleDos = 5,
  kWindowsRealStandard = 6,
  kDosTaskSwitcher = 7,
  kMultiDosPlus = 8,
  kVmix = 9,
  kWindowsNt = 10,
};

// The answers of the environments' presence and version calls.
struct MultitaskerProbe {
  // interrupt 21h AX=2B01h CX=4445h DX=5351h: AL and BX on return
  uint8_t desqviewAl = 0xFF;
  uint16_t desqviewBx = 0;
  // interrupt 15h AX=1022h BX=0: BX on return
  uint16_t topViewBx = 0;
  // interrupt 21h AX=3000h: major and minor DOS version
  uint8_t dosMajor = 7;
  uint8_t dosMinor = 0;
  // interrupt 2Fh AX=1600h: AL (major) and AH (minor) on return
  uint8_t windowsEnhancedAl = 0;
  uint8_t windowsEnhancedAh = 0;
  // interrupt 21h AX=F400h: AL on return
  uint8_t doubleDosAl = 0;
  // interrupt 2Fh AX=4680h: AX on return
  uint16_t windowsRealAx = 0x4680;
  // interrupt 2Fh AX=4B02h: AX and ES:DI on return
  uint16_t taskSwitcherAx = 0x4B02;
  uint32_t taskSwitcherEsDi = 0;
  // the five bytes before the interrupt 15h handler
  std::string int15Signature;
  // interrupt 15h AX=0: AX and DX on return
  uint16_t vmixAx = 0;
  uint16_t vmixDx = 0;
};

// What this target answers: plain DOS, no environment present.
MultitaskerProbe HostProbe();

uint8_t DetectMultitasker(const MultitaskerProbe& probe);
uint16_t MultitaskerVersion(uint8_t kind, const MultitaskerProbe& probe);
// The environment text of the display line ("DESQview v2.26", ...).
std::string MultitaskerName(uint8_t kind, uint16_t version);
// The calls a DOS build would make to give the time slice back, in order
// ("INT 28h", "INT 15h AX=1000h", ...); empty for kind 10.
std::vector<std::string> ReleaseCalls(uint8_t kind);

// The detected kind, set once at start-up by DetectHostMultitasker.
uint8_t MultitaskerKind();
bool MultitaskerPresent();
void DetectHostMultitasker();
// Stores the kind and version that probe answers (DetectHostMultitasker
// passes HostProbe()).
void DetectMultitaskerFrom(const MultitaskerProbe& probe);

// Gives the processor back to the system.
void ReleaseTimeSlice();
// The release between the steps of an animation or of the key-wait spinner:
// only when a multitasker was detected (the plain key waits release always).
void ReleaseTimeSliceUnderMultitasker();

// Writes the display line of the tagging run: marker, name, " Detected".
void WriteMultitaskerLine();

}  // namespace platform
