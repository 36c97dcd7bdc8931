/*
 * Applies the configuration's monochrome setting, read again at each call, to colours and to the
 * key wait.
 */
#include "maintenance/screen_style.h"

#include "config/configuration.h"
#include "console/choose.h"
#include "console/screen.h"

namespace maintenance {

bool Monochrome() { return config::Config().Monochrome; }

int MonoOr(int colour) { return Monochrome() ? console::kLightGrey : colour; }

void WaitForKeyPress() { console::PressAKey(Monochrome()); }

}  // namespace maintenance
