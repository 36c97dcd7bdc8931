// The browser's state, shared by the browser and its commands.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace manager {

inline constexpr int kWindowLines = 15;

struct BrowserState {
  int32_t WindowTop = 0;  // record shown on window line 1, never negative
  int CursorRow = 1;      // 1..15
  std::array<std::string, kWindowLines> WindowLines;
  int WindowLineCount = 0;
  std::string SearchText;
  bool StopFlag = false;
};

BrowserState& State();

}  // namespace manager
