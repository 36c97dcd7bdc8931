// Choice bars, the vertical list, and the key waits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace console {

inline constexpr int kChoiceEscape = 200;
inline constexpr int kListEscape = 255;

// Horizontal bar with two choices at the cursor: 1, 2, or 200 for Esc.
int ChooseTwo(const std::string& first, const std::string& second, int speed, int preselected);
// The same with three choices: 1, 2, 3 or 200.
int ChooseThree(const std::string& first, const std::string& second, const std::string& third,
                int speed, int preselected);

// The position shared by all vertical menus; 0 at start-up.
extern uint8_t MenuCursor;

// Vertical list at the cursor. position is in and out; returns the chosen
// index, or 255 for Esc (also left in position).
int ChooseFromList(int lastIndex, int width, const std::vector<std::string>& captions,
                   uint8_t& position, int rippleSpeed, bool multitasker);

// "Press a key..." with the spinner; consumes the key and ends the line.
void PressAKey(bool multitasker, bool monochrome);

// One spinner step at (column, row); the steps are kept by the caller.
void KeyWaitStep(bool multitasker, bool monochrome, int column, int row, int& colourStep,
                 int& characterStep);

}  // namespace console
