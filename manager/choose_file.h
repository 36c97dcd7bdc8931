// T: another tagline database, chosen from a file list.
#pragma once

namespace manager {

void ChooseTaglineFile();

}  // namespace manager
