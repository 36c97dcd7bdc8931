// G and the digits: a tagline number typed into a small box.
#pragma once

namespace manager {

// key: 'G' or the digit that started the command.
void GoToTagline(char key);

}  // namespace manager
