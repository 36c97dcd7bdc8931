// The key decoder: the key strings of common terminals, sequences split
// across reads, the Escape timeout, and random bytes.
#include "console/terminal_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace console::terminal {
namespace {

using Keys = std::vector<uint8_t>;

// Checks the decoder that turns terminal bytes into key codes, where an extended key is a 0
// followed by a scan code. The helpers feed a KeyDecoder either whole strings or single bytes, and
// the decoder carries an unfinished sequence from one call to the next. DecodeTimeout stands for
// the Escape delay running out and settles what is still pending. One table of cases is run both
// ways, and further tests cover the pending state, custom bindings and random input.
Keys Decode(KeyDecoder& decoder, std::string_view bytes) {
  std::deque<uint8_t> out;
  DecodeKeys(decoder, bytes, out);
  return Keys(out.begin(), out.end());
}

Keys DecodeAll(std::string_view bytes) {
  KeyDecoder decoder;
  Keys keys = Decode(decoder, bytes);
  std::deque<uint8_t> rest;
  // Without the timeout a trailing Escape would stay pending, and a case such as the lone escape
  // would yield no key.
  DecodeTimeout(decoder, rest);
  keys.insert(keys.end(), rest.begin(), rest.end());
  return keys;
}

Keys DecodeByteByByte(std::string_view bytes) {
  KeyDecoder decoder;
  Keys keys;
  for (char c : bytes) {
    // The view covers only the loop variable, so whatever the decoder needs later has to be kept
    // in its own state between calls.
    Keys part = Decode(decoder, std::string_view(&c, 1));
    keys.insert(keys.end(), part.begin(), part.end());
  }
  std::deque<uint8_t> rest;
  DecodeTimeout(decoder, rest);
  keys.insert(keys.end(), rest.begin(), rest.end());
  return keys;
}

Keys Ext(uint8_t scan) { return {0, scan}; }

struct Case {
  const char* name;
  // A std::string rather than a char pointer, so that a case can hold a NUL byte with its length
  // intact.
  std::string bytes;
  Keys keys;
};

const std::vector<Case>& Cases() {
  // Expected keys include what the timeout releases: a bare introducer gives 27 and 'O', but a
  // sequence cut after its parameters gives nothing. Text comes in as UTF-8 and leaves as code
  // page 437 bytes; the smiley is dropped because its byte, 1, would read as Ctrl-A. Literals such
  // as "\xC3" "a" are split because a hex escape would otherwise take the a as another digit.
  static const std::vector<Case> cases = {
      {"up csi", "\033[A", Ext(72)},
      {"down csi", "\033[B", Ext(80)},
      {"right ss3", "\033OC", Ext(77)},
      {"left ss3", "\033OD", Ext(75)},
      {"ctrl up, modifier ignored", "\033[1;5A", Ext(72)},
      {"home csi H", "\033[H", Ext(71)},
      {"home ss3 H", "\033OH", Ext(71)},
      {"home 1~", "\033[1~", Ext(71)},
      {"home rxvt 7~", "\033[7~", Ext(71)},
      {"end csi F", "\033[F", Ext(79)},
      {"end 4~", "\033[4~", Ext(79)},
      {"end rxvt 8~", "\033[8~", Ext(79)},
      {"insert", "\033[2~", Ext(82)},
      {"delete", "\033[3~", Ext(83)},
      {"delete with shift", "\033[3;2~", Ext(83)},
      {"page up", "\033[5~", Ext(73)},
      {"page down", "\033[6~", Ext(81)},
      {"page up rxvt ctrl", "\033[5^", Ext(73)},
      {"page down rxvt shift", "\033[6$", Ext(81)},
      {"F1 ss3", "\033OP", Ext(59)},
      {"F4 ss3", "\033OS", Ext(62)},
      {"F1 vt", "\033[11~", Ext(59)},
      {"F5", "\033[15~", Ext(63)},
      {"F6", "\033[17~", Ext(64)},
      {"F10", "\033[21~", Ext(68)},
      {"F1 linux console", "\033[[A", Ext(59)},
      {"F5 linux console", "\033[[E", Ext(63)},
      {"keypad 7 application mode", "\033Ow", {'7'}},
      {"keypad enter", "\033OM", {13}},
      {"enter", "\r", {13}},
      {"line feed is enter", "\n", {13}},
      {"backspace", "\b", {8}},
      {"delete byte is backspace", "\x7f", {8}},
      {"ctrl-c is a key", "\x03", {3}},
      {"tab", "\t", {9}},
      {"nul dropped", std::string(1, '\0'), {}},
      {"lone escape after the delay", "\033", {27}},
      {"two escapes", "\033\033", {27, 27}},
      {"escape then a letter", "\033x", {27, 'x'}},
      {"escape then a key string", "\033\033[A", {27, 0, 72}},
      {"letters", "aZ9 ", {'a', 'Z', '9', ' '}},
      {"e acute", "\xC3\xA9", {130}},
      {"box drawing", "\xE2\x95\x94", {201}},
      {"pound sign", "\xC2\xA3", {156}},
      {"beta for sharp s", "\xCE\xB2", {225}},
      {"euro has no byte", "\xE2\x82\xAC", {}},
      {"smiley would be ctrl-a", "\xE2\x98\xBA", {}},
      {"emoji", "\xF0\x9F\x98\x80", {}},
      {"overlong slash", "\xC0\xAF", {}},
      {"surrogate", "\xED\xA0\x80", {}},
      {"cut UTF-8 then letter", "\xC3" "a", {'a'}},
      {"stray continuation", "\x80" "b", {'b'}},
      {"F12 unknown, swallowed", "\033[24~", {}},
      {"back tab swallowed", "\033[Z", {}},
      {"mouse report swallowed", "\033[<0;10;5M", {}},
      {"focus report swallowed", "\033[I", {}},
      {"unknown between letters", "a\033[99~b", {'a', 'b'}},
      {"overlong sequence swallowed", "\033[" + std::string(100, '1') + "~x", {'x'}},
      {"sequence cut by a control", "\033[1\rq", {13, 'q'}},
      {"sequence cut by escape", "\033[1\033[B", Ext(80)},
      {"cut sequence after the delay", "\033[1;", {}},
      {"introducer alone after the delay", "\033O", {27, 'O'}},
  };
  return cases;
}

TEST(TerminalKeys, DecodesTheFormsOfCommonTerminals) {
  for (const Case& c : Cases()) {
    EXPECT_EQ(DecodeAll(c.bytes), c.keys) << c.name;
  }
}

TEST(TerminalKeys, ASequenceSplitAcrossReadsDecodesTheSame) {
  for (const Case& c : Cases()) {
    EXPECT_EQ(DecodeByteByByte(c.bytes), c.keys) << c.name;
  }
}

TEST(TerminalKeys, EscapeWaitsForTheDelayOnly) {
  KeyDecoder decoder;
  EXPECT_EQ(Decode(decoder, "\033"), Keys{});
  // A lone Escape may be the start of a key string, so it is held back and reported as pending
  // until more bytes or the timeout decide.
  EXPECT_TRUE(DecodePending(decoder));
  std::deque<uint8_t> keys;
  DecodeTimeout(decoder, keys);
  EXPECT_EQ(Keys(keys.begin(), keys.end()), Keys{27});
  EXPECT_FALSE(DecodePending(decoder));
  EXPECT_EQ(Decode(decoder, "\033[A"), Ext(72));
  EXPECT_FALSE(DecodePending(decoder));
}

TEST(TerminalKeys, TerminfoKeyStringsComeFirst) {
  // The second binding contradicts the built-in meaning of the same string, 72, so getting 80
  // proves that bindings are looked up first. \033[B has no binding and still falls back to the
  // built-in 80.
  std::vector<KeyBinding> bindings = {{"\033[E", 71, true}, {"\033[A", 80, true}};
  KeyDecoder decoder;
  decoder.bindings = &bindings;
  EXPECT_EQ(Decode(decoder, "\033[E\033[A\033[B"), (Keys{0, 71, 0, 80, 0, 80}));
}

// Whatever arrives: no crash, every 0 is followed by a known scan code, no
// stray escape byte leaks out except as the Esc key, and the decoder
// recovers for the next real key.
TEST(TerminalKeys, RandomBytesNeverConfuseTheDecoder) {
  const std::vector<uint8_t> scans = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68,
                                      71, 72, 73, 75, 77, 79, 80, 81, 82, 83};
  // The fixed seed makes each run produce the same bytes, so a failure can be repeated.
  std::mt19937 random(99);
  const std::string alphabet = "\033[O;0123456789~ABCDHFPSM^$<a\x7f\r\n\x80\xC3\xE2\xF0";
  for (int round = 0; round < 2000; ++round) {
    KeyDecoder decoder;
    std::deque<uint8_t> keys;
    int length = random() % 64;
    for (int i = 0; i < length; ++i) {
      // Half the bytes come from the alphabet of introducers, parameters, final bytes and UTF-8
      // leads, because uniformly random bytes would seldom form a sequence.
      char byte = random() % 2 ? alphabet[random() % alphabet.size()] : static_cast<char>(random());
      DecodeKeys(decoder, std::string_view(&byte, 1), keys);
      // Checked after each byte, since input that never finishes a sequence must not make the
      // buffer grow without limit.
      ASSERT_LE(decoder.sequence.size(), 32u);
    }
    DecodeTimeout(decoder, keys);
    for (size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] != 0) continue;
      // A 0 in last place would be half a key, and a reader would take the next unrelated key as
      // its scan code.
      ASSERT_LT(i + 1, keys.size());
      ASSERT_NE(std::find(scans.begin(), scans.end(), keys[i + 1]), scans.end());
      // Steps over the scan code, so the loop looks at the start of a key again.
      ++i;
    }
    keys.clear();
    // The same decoder is used on purpose: after the timeout nothing from the random bytes may
    // alter the next key string or swallow the q.
    DecodeKeys(decoder, "\033[Bq", keys);
    ASSERT_EQ(Keys(keys.begin(), keys.end()), (Keys{0, 80, 'q'}));
  }
}

}  // namespace
}  // namespace console::terminal
