/*
 * Keeps one hook for the whole process and calls it at each checkpoint reached; without a hook
 * nothing happens.
 */
#include "maintenance/checkpoint.h"

#include <utility>

namespace maintenance {

namespace {
CheckpointHook& Hook() {
  static CheckpointHook hook;
  return hook;
}
}  // namespace

void SetCheckpointHook(CheckpointHook hook) { Hook() = std::move(hook); }

void ReachCheckpoint(Checkpoint point) {
  if (Hook()) Hook()(point);
}

}  // namespace maintenance
