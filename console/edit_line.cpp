// The single-line editor. It works on the caller's string in place; the
// field on screen is the text followed by light shade cells up to maxLength
// columns. Keys are handled one at a time against an EditState, and each key
// says whether the whole field has to be drawn again.
#include "console/edit_line.h"

#include "console/colours.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/screen.h"
#include "console/text.h"

namespace console {

namespace {

constexpr char kFieldFill = static_cast<char>(176);

struct EditState {
  std::string& text;
  const EditOptions& options;
  size_t offset;  // the cursor stands before text[offset]
  bool insertMode = true;
  bool redraw = true;
  int x0;
  int y0;
};

void SetModeShape(bool insertMode) {
  if (Monochrome()) {
    SetCursorShape(12, insertMode ? 15 : 13);
  } else {
    SetCursorShape(6, insertMode ? 9 : 7);
  }
}

void DrawField(const EditState& s) {
  GotoXY(s.x0, s.y0);
  Write(s.text);
  HideCursor();
  if (s.options.maxLength > s.text.size()) {
    Write(std::string(s.options.maxLength - s.text.size(), kFieldFill));
  }
  ShowCursor();
}

void HandleExtendedKey(EditState& s, uint8_t code) {
  switch (code) {
    case kHome: s.offset = 0; break;
    case kEnd: s.offset = s.text.size(); break;
    case kLeft:
    case kUp: if (s.offset > 0) --s.offset; break;
    case kRight:
    case kDown: if (s.offset < s.text.size()) ++s.offset; break;
    case kIns:
      s.insertMode = !s.insertMode;
      SetModeShape(s.insertMode);
      break;
    case kDel:
      if (s.offset < s.text.size()) {
        s.text.erase(s.offset, 1);
        s.redraw = true;
      }
      return;
    default: return;
  }
  s.redraw = false;
}

void HandleBackspace(EditState& s) {
  if (s.text.empty()) return;
  s.redraw = true;
  if (s.offset > 0) {
    s.text.erase(s.offset - 1, 1);
    --s.offset;
  }
}

bool AcceptsCharacter(const EditOptions& options, uint8_t key) {
  if (key < 32 || key > 254) return false;
  return !options.digitsOnly || (key >= '0' && key <= '9');
}

void InsertCharacter(EditState& s, char c) {
  if (s.text.size() >= s.options.maxLength) return;
  bool atEnd = s.offset == s.text.size();
  s.text.insert(s.offset, 1, c);
  if (atEnd) {
    Write(c);  // the cursor is on the field cell already
    s.redraw = false;
  } else {
    s.redraw = true;
  }
  ++s.offset;
}

void OverwriteCharacter(EditState& s, char c) {
  if (s.offset >= s.options.maxLength) return;
  Write(c);
  s.redraw = false;
  if (s.offset == s.text.size()) {
    s.text.push_back(c);
  } else {
    s.text[s.offset] = c;
  }
  ++s.offset;
}

void HandleCharacter(EditState& s, uint8_t key) {
  if (!AcceptsCharacter(s.options, key)) return;
  char c = static_cast<char>(key);
  if (s.options.upperCase) c = UpCase(c);
  if (s.insertMode) {
    InsertCharacter(s, c);
  } else {
    OverwriteCharacter(s, c);
  }
}

// Reads and handles one key; returns it so the loop can see Enter and Esc.
uint8_t HandleNextKey(EditState& s) {
  GotoXY(s.x0 + static_cast<int>(s.offset), s.y0);
  uint8_t key = ReadKey();
  if (key == kExtendedKey) {
    HandleExtendedKey(s, ReadKey());
  } else if (key == kBackspace) {
    HandleBackspace(s);
  } else {
    HandleCharacter(s, key);
  }
  return key;
}

void ShowFinalText(const EditState& s) {
  SetModeShape(false);
  GotoXY(s.x0, s.y0);
  TextBackground(kBlack);
  ClrEol();
  RightTrim(s.text);
  TextColor(kLightCyan);
  Write(s.text);
}

}  // namespace

bool EditLine(std::string& text, const EditOptions& options) {
  if (text.size() > options.maxLength) text.resize(options.maxLength);
  const std::string entryText = text;
  TextColor(kLightCyan);
  TextBackground(kBlue);
  SetModeShape(true);
  EditState s{text, options, text.size(), true, true, WhereX(), WhereY()};
  uint8_t key;
  do {
    if (s.redraw) DrawField(s);
    key = HandleNextKey(s);
  } while (key != kEnter && key != kEscape);
  ShowFinalText(s);
  if (key == kEscape) {
    text = entryText;
    return true;
  }
  WriteLn();
  return false;
}

}  // namespace console
