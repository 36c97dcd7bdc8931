/*
 * Holds the run options in one shared object, built on first call.
 */
#include "driver/run_options.h"

namespace driver {

RunOptions& Options() {
  static RunOptions options;
  return options;
}

}  // namespace driver
