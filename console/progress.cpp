// The progress bar: 21 cells and the percentage with two decimals. Long
// operations call it once per record, so a call whose picture is already on
// the screen only puts the cursor and colour where drawing would leave them.
#include <array>
#include <cmath>
#include <cstring>

#include "console/console.h"
#include "console/console_state.h"
#include "console/effects.h"
#include "console/screen.h"

namespace console {

namespace {

constexpr int kBarCells = 21;
constexpr char kFilledCell = static_cast<char>(219);
constexpr char kEmptyCell = static_cast<char>(176);
constexpr std::string_view kCompleted = "% Completed  ";
// Bar, blank, "100.00", and the closing words.
constexpr int kMaxDrawnLength = kBarCells + 1 + 6 + static_cast<int>(kCompleted.size());

struct Picture {
  int cells = 0;
  int64_t hundredths = 0;  // the percentage as shown, times 100
};

// What was drawn last and the cells it left, to recognise it on the screen.
struct Memo {
  bool valid = false;
  int column = 0, row = 0;      // as passed
  int absColumn = 0, absRow = 0;
  uint8_t background = 0;
  Picture picture;
  int length = 0;
  std::array<uint8_t, kMaxDrawnLength * 2> cells{};
};

Memo memo;

Picture PictureFor(int64_t current, int64_t total) {
  double percent = 100.0;  // nothing to do, or more done than there is: complete
  if (total > 0 && current < total) {
    percent = current <= 0 ? 0.0 : static_cast<double>(current) / static_cast<double>(total) * 100.0;
  }
  int rounded = static_cast<int>(std::lround(percent));
  Picture picture;
  picture.cells = rounded == 0 ? 0 : rounded / 5 + 1;
  picture.hundredths = std::llround(percent * 100.0);
  return picture;
}

// "45.00", "100.00": no leading blanks. Returns the length written.
int FormatPercent(int64_t hundredths, char* out) {
  int length = 0;
  char digits[24];
  int64_t whole = hundredths / 100;
  do {
    digits[length++] = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole > 0);
  for (int i = 0; i < length; ++i) out[i] = digits[length - 1 - i];
  out[length++] = '.';
  out[length++] = static_cast<char>('0' + hundredths / 10 % 10);
  out[length++] = static_cast<char>('0' + hundredths % 10);
  return length;
}

void DrawPicture(const Picture& picture) {
  static const std::string kFilled(kBarCells, kFilledCell);
  static const std::string kEmpty(kBarCells, kEmptyCell);
  TextColor(kLightCyan);
  Write(std::string_view(kFilled).substr(0, picture.cells));
  Write(std::string_view(kEmpty).substr(0, kBarCells - picture.cells));
  char percent[24];
  percent[0] = ' ';
  int length = 1 + FormatPercent(picture.hundredths, percent + 1);
  TextColor(kWhite);
  Write(std::string_view(percent, length));
  TextColor(kYellow);
  Write(kCompleted);
}

const uint8_t* ScreenBytesAt(int absColumn, int absRow) {
  return &Screen().bytes[ScreenBuffer::Index(absColumn, absRow)];
}

bool StillOnScreen(int column, int row, const Picture& picture) {
  const ConsoleState& s = State();
  return memo.valid && memo.column == column && memo.row == row &&
         memo.absColumn == s.cursorColumn && memo.absRow == s.cursorRow &&
         memo.background == Background(s.attr) && memo.picture.cells == picture.cells &&
         memo.picture.hundredths == picture.hundredths &&
         std::memcmp(ScreenBytesAt(memo.absColumn, memo.absRow), memo.cells.data(),
                     memo.length * 2) == 0;
}

// Remembers the drawing when it stayed on one row; a wrapped one is redrawn.
void Remember(int column, int row, const Picture& picture, int absColumn, int absRow) {
  const ConsoleState& s = State();
  memo.valid = s.cursorRow == absRow && s.cursorColumn > absColumn;
  if (!memo.valid) return;
  memo.column = column;
  memo.row = row;
  memo.absColumn = absColumn;
  memo.absRow = absRow;
  memo.background = static_cast<uint8_t>(Background(s.attr));
  memo.picture = picture;
  memo.length = s.cursorColumn - absColumn;
  std::memcpy(memo.cells.data(), ScreenBytesAt(absColumn, absRow), memo.length * 2);
}

}  // namespace

void ShowProgress(int64_t current, int64_t total, int column, int row) {
  Picture picture = PictureFor(current, total);
  GotoXY(column, row);
  if (StillOnScreen(column, row, picture)) {
    State().cursorColumn += memo.length;
    TextColor(kYellow);
    return;
  }
  int absColumn = State().cursorColumn;
  int absRow = State().cursorRow;
  DrawPicture(picture);
  Remember(column, row, picture, absColumn, absRow);
}

}  // namespace console
