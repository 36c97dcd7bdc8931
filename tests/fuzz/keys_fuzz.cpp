// The key decoder on arbitrary terminal bytes, split at arbitrary points: it
// must never crash, never emit a 0 that is not followed by a scan code, and
// never hold more than one unfinished sequence.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string_view>

#include "console/terminal_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  console::terminal::KeyDecoder decoder;
  std::deque<uint8_t> keys;
  size_t split = data[0] % (size + 1);
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  split = split > bytes.size() ? bytes.size() : split;
  console::terminal::DecodeKeys(decoder, bytes.substr(0, split), keys);
  if (data[0] & 0x80) console::terminal::DecodeTimeout(decoder, keys);
  console::terminal::DecodeKeys(decoder, bytes.substr(split), keys);
  console::terminal::DecodeTimeout(decoder, keys);
  if (console::terminal::DecodePending(decoder)) std::abort();
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == 0) {
      if (i + 1 >= keys.size()) std::abort();
      ++i;
    }
  }
  return 0;
}
