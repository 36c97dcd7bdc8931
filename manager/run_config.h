// C: the configuration menu from the browser.
#pragma once

namespace manager {

void RunConfigurationMenu();

}  // namespace manager
