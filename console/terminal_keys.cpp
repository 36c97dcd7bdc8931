// Key decoding. Escape sequences are read by the grammar of ECMA-48 (CSI:
// ESC [ parameters intermediates final; SS3: ESC O final), so an unknown
// sequence is recognised whole and dropped whole. A complete sequence is
// looked up first among the terminal's terminfo key strings and then among
// the forms xterm, the VT terminals, rxvt, tmux and the Linux console send.
#include "console/terminal_keys.h"

#include <optional>

#include "console/cp437.h"
#include "console/keys.h"

namespace console::terminal {

namespace {

using Mode = KeyDecoder::Mode;

// Longer than any key string a terminal sends; a longer sequence is still
// read to its end, only not kept.
constexpr size_t kMaxSequence = 24;

struct DosKey {
  uint8_t code;
  bool extended;
};

bool IsFinal(uint8_t b) { return b >= 0x40 && b <= 0x7E; }
bool IsParameterOrIntermediate(uint8_t b) { return b >= 0x20 && b <= 0x3F; }

void Emit(std::deque<uint8_t>& keys, DosKey key) {
  if (key.extended) keys.push_back(kExtendedKey);
  keys.push_back(key.code);
}

std::optional<DosKey> Extended(uint8_t scan) { return DosKey{scan, true}; }
std::optional<DosKey> Plain(uint8_t c) { return DosKey{c, false}; }

// Final letters shared by CSI and SS3: cursor keys (lower case from rxvt with
// a modifier), Home, End, F1-F4.
std::optional<DosKey> CursorLetter(char final) {
  switch (final) {
    case 'A': case 'a': return Extended(kUp);
    case 'B': case 'b': return Extended(kDown);
    case 'C': case 'c': return Extended(kRight);
    case 'D': case 'd': return Extended(kLeft);
    case 'H': return Extended(kHome);
    case 'F': return Extended(kEnd);
    case 'P': case 'Q': case 'R': case 'S': return Extended(kF1 + (final - 'P'));
    default: return std::nullopt;
  }
}

// The numeric keypad in application mode (smkx also switches it there).
std::optional<DosKey> KeypadLetter(char final) {
  if (final >= 'p' && final <= 'y') return Plain('0' + (final - 'p'));
  switch (final) {
    case 'M': return Plain(kEnter);
    case 'j': return Plain('*');
    case 'k': return Plain('+');
    case 'l': return Plain(',');
    case 'm': return Plain('-');
    case 'n': return Plain('.');
    case 'o': return Plain('/');
    case 'X': return Plain('=');
    default: return std::nullopt;
  }
}

// ESC [ n ~ (also rxvt's $ ^ @ endings, which carry modifiers).
std::optional<DosKey> TildeNumber(int n) {
  switch (n) {
    case 1: case 7: return Extended(kHome);
    case 2: return Extended(kIns);
    case 3: return Extended(kDel);
    case 4: case 8: return Extended(kEnd);
    case 5: return Extended(kPgUp);
    case 6: return Extended(kPgDn);
    default: break;
  }
  if (n >= 11 && n <= 15) return Extended(kF1 + (n - 11));
  if (n >= 17 && n <= 21) return Extended(kF1 + 5 + (n - 17));
  return std::nullopt;
}

// The first parameter; -1 when there is none, -2 for private parameters
// (mouse and report forms, never keys).
int FirstParameter(std::string_view params) {
  if (!params.empty() && params[0] >= 0x3C) return -2;
  int n = -1;
  for (char c : params) {
    if (c < '0' || c > '9') break;
    n = (n < 0 ? 0 : n) * 10 + (c - '0');
    if (n > 1000) return -2;
  }
  return n;
}

// sequence: ESC [ params final
std::optional<DosKey> InterpretCsi(std::string_view sequence) {
  char final = sequence.back();
  std::string_view params = sequence.substr(2, sequence.size() - 3);
  int first = FirstParameter(params);
  if (first == -2) return std::nullopt;
  if (final == '~' || final == '$' || final == '^' || final == '@') return TildeNumber(first);
  return CursorLetter(final);
}

std::optional<DosKey> InterpretSs3(std::string_view sequence) {
  char final = sequence.back();
  if (auto key = CursorLetter(final)) return key;
  return KeypadLetter(final);
}

// sequence: ESC [ [ A..E, F1-F5 of the Linux console
std::optional<DosKey> InterpretLinuxF(std::string_view sequence) {
  char final = sequence.back();
  if (final >= 'A' && final <= 'E') return Extended(kF1 + (final - 'A'));
  return std::nullopt;
}

std::optional<DosKey> LookUpBinding(const KeyDecoder& decoder) {
  if (decoder.bindings == nullptr) return std::nullopt;
  for (const KeyBinding& binding : *decoder.bindings) {
    if (binding.sequence == decoder.sequence) return DosKey{binding.code, binding.extended};
  }
  return std::nullopt;
}

void FinishSequence(KeyDecoder& decoder, std::deque<uint8_t>& keys) {
  Mode mode = decoder.mode;
  decoder.mode = Mode::Ground;
  if (decoder.overlong) return;
  std::optional<DosKey> key = LookUpBinding(decoder);
  if (!key && mode == Mode::Csi) key = InterpretCsi(decoder.sequence);
  if (!key && mode == Mode::Ss3) key = InterpretSs3(decoder.sequence);
  if (!key && mode == Mode::CsiLinuxF) key = InterpretLinuxF(decoder.sequence);
  if (key) Emit(keys, *key);
}

void StartEscape(KeyDecoder& decoder) {
  decoder.mode = Mode::Escape;
  decoder.sequence.assign(1, static_cast<char>(kEscape));
  decoder.overlong = false;
}

void Append(KeyDecoder& decoder, uint8_t b) {
  if (decoder.sequence.size() >= kMaxSequence) {
    decoder.overlong = true;
  } else {
    decoder.sequence += static_cast<char>(b);
  }
}

void StartUtf8(KeyDecoder& decoder, uint8_t b) {
  if (b >= 0xC2 && b <= 0xDF) {
    decoder.codePoint = b & 0x1F, decoder.utf8Missing = 1, decoder.utf8Minimum = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    decoder.codePoint = b & 0x0F, decoder.utf8Missing = 2, decoder.utf8Minimum = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    decoder.codePoint = b & 0x07, decoder.utf8Missing = 3, decoder.utf8Minimum = 0x10000;
  } else {
    return;  // a stray continuation byte or no UTF-8 at all
  }
  decoder.mode = Mode::Utf8;
}

void Ground(KeyDecoder& decoder, uint8_t b, std::deque<uint8_t>& keys) {
  if (b == kEscape) {
    StartEscape(decoder);
  } else if (b >= 0x80) {
    StartUtf8(decoder, b);
  } else if (b == 10) {
    keys.push_back(kEnter);
  } else if (b == 127) {
    keys.push_back(kBackspace);
  } else if (b != 0) {  // a lone 0 would read as the start of an extended key
    keys.push_back(b);
  }
}

void Utf8(KeyDecoder& decoder, uint8_t b, std::deque<uint8_t>& keys) {
  decoder.codePoint = (decoder.codePoint << 6) | (b & 0x3F);
  if (--decoder.utf8Missing > 0) return;
  decoder.mode = Mode::Ground;
  char32_t cp = decoder.codePoint;
  bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  uint8_t c;
  if (cp >= decoder.utf8Minimum && cp <= 0x10FFFF && !surrogate && UnicodeToCp437(cp, &c)) {
    keys.push_back(c);
  }
}

// Escape and the byte after it: the start of a sequence, another Escape, or
// any other key, which then follows the Esc key (nothing typed is lost).
void AfterEscape(KeyDecoder& decoder, uint8_t b, std::deque<uint8_t>& keys) {
  if (b == '[') {
    decoder.mode = Mode::Csi;
    Append(decoder, b);
    return;
  }
  if (b == 'O') {
    decoder.mode = Mode::Ss3;
    Append(decoder, b);
    return;
  }
  keys.push_back(kEscape);
  decoder.mode = Mode::Ground;
  Ground(decoder, b, keys);
}

// One byte inside a CSI, SS3 or Linux F-key sequence. False when the byte
// cannot belong to it: the sequence is dropped and the byte read afresh.
bool InSequence(KeyDecoder& decoder, uint8_t b, std::deque<uint8_t>& keys) {
  if (decoder.mode == Mode::Csi && b == '[' && decoder.sequence.size() == 2) {
    decoder.mode = Mode::CsiLinuxF;
    Append(decoder, b);
    return true;
  }
  bool rxvtEnd = decoder.mode == Mode::Csi && b == '$';
  if (IsFinal(b) || rxvtEnd) {
    Append(decoder, b);
    FinishSequence(decoder, keys);
    return true;
  }
  if (decoder.mode != Mode::CsiLinuxF && IsParameterOrIntermediate(b)) {
    Append(decoder, b);
    return true;
  }
  decoder.mode = Mode::Ground;
  return false;
}

void DecodeByte(KeyDecoder& decoder, uint8_t b, std::deque<uint8_t>& keys) {
  switch (decoder.mode) {
    case Mode::Ground:
      Ground(decoder, b, keys);
      return;
    case Mode::Escape:
      AfterEscape(decoder, b, keys);
      return;
    case Mode::Utf8:
      if ((b & 0xC0) == 0x80) {
        Utf8(decoder, b, keys);
      } else {
        decoder.mode = Mode::Ground;
        Ground(decoder, b, keys);
      }
      return;
    case Mode::Csi:
    case Mode::CsiLinuxF:
    case Mode::Ss3:
      if (!InSequence(decoder, b, keys)) Ground(decoder, b, keys);
      return;
  }
}

}  // namespace

void DecodeKeys(KeyDecoder& decoder, std::string_view bytes, std::deque<uint8_t>& keys) {
  for (char c : bytes) DecodeByte(decoder, static_cast<uint8_t>(c), keys);
}

bool DecodePending(const KeyDecoder& decoder) { return decoder.mode != Mode::Ground; }

void DecodeTimeout(KeyDecoder& decoder, std::deque<uint8_t>& keys) {
  bool justIntroducer = (decoder.mode == Mode::Csi || decoder.mode == Mode::Ss3) &&
                        decoder.sequence.size() == 2;
  if (decoder.mode == Mode::Escape || justIntroducer) keys.push_back(kEscape);
  if (justIntroducer) keys.push_back(static_cast<uint8_t>(decoder.sequence[1]));
  decoder.mode = Mode::Ground;
}

}  // namespace console::terminal
