// The divider line drawn above and below a tagline: one line character per
// character of the text, in a colour ramp that is bright in the middle of
// every nine cells.
#include <array>

#include "console/colours.h"
#include "console/console.h"
#include "console/effects.h"
#include "console/screen.h"

namespace console {

namespace {

constexpr char kLineCharacter = static_cast<char>(196);
constexpr std::array<int, 9> kColourRamp = {kBlue,      kLightBlue, kCyan,      kLightCyan, kWhite,
                                            kLightCyan, kCyan,      kLightBlue, kBlue};
constexpr std::array<int, 4> kMonochromeRamp = {kLightGrey, kLightGrey, kWhite, kWhite};

}  // namespace

void DrawDivider(const std::string& text) {
  const bool monochrome = Monochrome();
  for (size_t i = 0; i < text.size(); ++i) {
    TextColor(monochrome ? kMonochromeRamp[i % kMonochromeRamp.size()]
                         : kColourRamp[i % kColourRamp.size()]);
    Write(kLineCharacter);
  }
  WriteLn();
}

}  // namespace console
