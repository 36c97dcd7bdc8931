// Choice bars, the vertical list, and the key waits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace console {

// The answer of a choice bar: one of its texts, or Esc.
enum class Choice { First, Second, Third, Escape };

// A setting that stores a choice keeps its number, 1 for the first text.
// A number out of range is the first choice; Escape has no number (0).
Choice NumberedChoice(int number);
int ChoiceNumber(Choice choice);

// Horizontal bar with two choices at the cursor. A preselection the bar does
// not have starts on the first text.
Choice ChooseTwo(const std::string& first, const std::string& second, int speed,
                 Choice preselected);
// The same with three choices.
Choice ChooseThree(const std::string& first, const std::string& second, const std::string& third,
                   int speed, Choice preselected);

// The position shared by all vertical menus; 0 at start-up, kListEscape
// after Esc, so that the next menu opens on its first caption.
extern uint8_t MenuCursor;
inline constexpr uint8_t kListEscape = 255;

// Vertical list at the cursor. position is in and out; returns the chosen
// index, or nothing for Esc (and leaves kListEscape in position). Its plain
// wait gives the time slice back on every poll.
std::optional<int> ChooseFromList(int lastIndex, int width,
                                  const std::vector<std::string>& captions, uint8_t& position,
                                  int rippleSpeed);

// "Press a key..." with the spinner; consumes the key and ends the line.
// The spinner is white in monochrome (console/colours.h).
void PressAKey();

// One spinner step at (column, row); the steps are kept by the caller.
// Under a detected multitasker each step gives the time slice back first.
void KeyWaitStep(int column, int row, int& colourStep, int& characterStep);

}  // namespace console
