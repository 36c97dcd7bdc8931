// The look shared by the maintenance screens: the monochrome replacement of
// the colours chosen per operation, and the key wait that ends a notice.
#pragma once

namespace maintenance {

// Light grey instead of colour when the configuration asks for monochrome.
int MonoOr(int colour);
bool Monochrome();

// "Press a key..." with the run's monochrome setting.
void WaitForKeyPress();

}  // namespace maintenance
