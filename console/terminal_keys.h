// The key decoder: bytes from a terminal (or standard input) in, DOS key
// codes out. Extended keys come out as 0 and their scan code, typed UTF-8
// characters as their code page 437 byte. The decoder is incremental: a
// sequence split across reads is kept until the rest arrives, and the caller
// calls DecodeTimeout when nothing more came within kEscapeDelayMs, which
// makes a lone Escape the Esc key. No input can make it emit stray bytes of
// an escape sequence, grow without bound, or loop.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace console::terminal {

inline constexpr int kEscapeDelayMs = 25;

// One key string of the terminal and the DOS key it stands for.
struct KeyBinding {
  std::string sequence;
  uint8_t code;   // the scan code of an extended key, or the character
  bool extended;
};

struct KeyDecoder {
  enum class Mode : uint8_t { Ground, Escape, Csi, CsiLinuxF, Ss3, Utf8 };
  Mode mode = Mode::Ground;
  std::string sequence;  // the escape sequence so far
  bool overlong = false;  // longer than any key string: swallowed at its end
  char32_t codePoint = 0;
  char32_t utf8Minimum = 0;
  int utf8Missing = 0;
  // The terminal's own key strings, tried before the built-in forms.
  const std::vector<KeyBinding>* bindings = nullptr;
};

void DecodeKeys(KeyDecoder& decoder, std::string_view bytes, std::deque<uint8_t>& keys);
// True while the decoder holds an unfinished sequence or character.
bool DecodePending(const KeyDecoder& decoder);
// No more bytes came in time: a lone Escape becomes Esc, the rest is dropped.
void DecodeTimeout(KeyDecoder& decoder, std::deque<uint8_t>& keys);

}  // namespace console::terminal
