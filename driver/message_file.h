// The message file named after an add switch: opening it with the start-up
// notices, and the two-phase run that tells an edited message from an
// aborted edit by its size ("LORVANE.DAT" between the two runs).
#pragma once

#include <string>

namespace driver {

inline constexpr const char* kStateFileName = "LORVANE.DAT";

// -ADD1: records the message's size in LORVANE.DAT and ends the run.
[[noreturn]] void RunFirstHalf(const std::string& messageName);
// -ADD2: ends the run unless LORVANE.DAT exists and the size changed; then
// opens the message for the rewrite.
void RunSecondHalfChecks(const std::string& messageName);
// -ADD3 (and the end of -ADD2): opens the message for the rewrite into
// State().MessageFile. A missing file ends the run with code 1.
void OpenMessageForRewrite(const std::string& messageName);

}  // namespace driver
