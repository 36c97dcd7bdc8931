// The spotlight and ripple effects, the progress bar and the divider.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace console {

// Animates text at (column, row) until a key is waiting; does not read it.
// REQUIRES: speed > 0.
void SpotlightText(const std::string& text, int speed, int column, int row);

// One ripple frame: characters start..head-1 red, head..head+4 light red,
// yellow, white, yellow, light red, then tail characters red.
void RippleStep(int column, int row, int start, int head, int tail, const std::string& text);

// The ripple sweep around RippleStep: forward until tail is 5, back until it
// is the text length, over and over until done() says so. Each frame: release
// the time slice when a multitasker is present, draw, wait up to speed ms
// (ending early on a key), then call done(). Texts shorter than six
// characters end the forward pass at once.
void RippleSweep(const std::string& text, int column, int row, int speed,
                 const std::function<bool()>& done);

// Progress bar of 21 cells and the percentage, for current of total.
void ShowProgress(int64_t current, int64_t total, int column, int row);

// Character 196 once per character of text in the divider colours (grey
// and white in monochrome), then a line break.
void DrawDivider(const std::string& text);

}  // namespace console
