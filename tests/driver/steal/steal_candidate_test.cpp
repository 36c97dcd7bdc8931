#include "driver/steal/steal_candidate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using driver::ExtractCandidate;

const std::string kSquare(1, static_cast<char>(254));

struct Case {
  const char* what;
  std::string line;
  std::string candidate;
};

// One table for the four styles and the lines that must yield nothing.
const std::vector<Case> kCases = {
    // "..." style
    {"three dots and a blank", "... Text here", "Text here"},
    {"three dots, no blank", "...Text", "Text"},
    {"four dots keep the fourth", "....Four dots", ".Four dots"},
    {"dots in column 2", " ... one blank", "one blank"},
    {"dots in column 3", "  ... two blanks", ""},
    {"two blanks after the dots", "...  two blanks", ""},
    {"OFFLINE and its version", "... OFFLINE 1.23 The text", "The text"},
    {"OFFLINE alone", "... OFFLINE", ""},
    {"lower-case offline is text", "... offline 1.23 The text", "offline 1.23 The text"},
    {"reader mark within 7", "... CMPQwk* The text", "The text"},
    {"reader mark past 7", "... CMPQwk1* The text", "CMPQwk1* The text"},
    {"trailing blanks go", "... Text   ", "Text"},
    // character 254 style
    {"two markers", kSquare + " SLMR 2.1a " + kSquare + " Tagline", "Tagline"},
    {"marker and colon", kSquare + " Blue Wave: Tagline text", "Tagline text"},
    {"colon without blank", kSquare + " Reader:Tagline", "Tagline"},
    {"marker, blank, no colon", kSquare + " Text", "Text"},
    {"marker, no colon", kSquare + "Text", "Text"},
    {"marker in column 3", "  " + kSquare + " x", "x"},
    {"marker in column 4", "   " + kSquare + " x", ""},
    {"marker and blanks", kSquare + "    ", ""},
    // "*" style
    {"reader between stars", " * RM 1.3 * Tagline", "Tagline"},
    {"stars side by side", " **Tagline", ""},
    {"origin line", " * Origin: My BBS (1:234/5)", ""},
    {"Origin without a star in front", "Origin of it *x* tail", "tail"},
    {"origin in lower case", "origin of it *x* tail", ""},
    {"one star", " * Tagline", ""},
    // "X" style
    {"reader between crosses", " X SLMR 2.1a X Tagline", "Tagline"},
    {"crosses side by side", " XX Tagline", "Tagline"},
    {"lower-case x", " x SLMR x Tagline", ""},
    {"one cross", " X Tagline", ""},
    // quoted and plain lines
    {"quote in column 1", "> ... quoted", ""},
    {"quote in column 10", "AB CD EF > ... quoted", ""},
    {"quote in column 10 of a star line", " * RM 1.3> * Tagline", ""},
    {"quote past column 10", "... 1234567>x", "1234567>x"},
    {"plain text", "Hello there, how are you?", ""},
    {"empty line", "", ""},
    // first rule whose test holds decides
    {"dots before marker", kSquare + "... text", "text"},
    {"dots rule finds nothing", kSquare + " ...x", ""},
    {"marker before star", "*" + kSquare + " text * tag", "text * tag"},
    {"star before cross", " X* a * b", "b"},
    // bytes are kept as they are
    {"NUL and control bytes", std::string("... a\0b\x1a", 8), std::string("a\0b\x1a", 4)},
};

TEST(StealCandidate, RulesOfEachStyle) {
  for (const Case& c : kCases) {
    EXPECT_EQ(ExtractCandidate(c.line), c.candidate) << c.what;
  }
}

TEST(StealCandidate, OnlyTheFirst80CharactersCount) {
  std::string longLine = "... " + std::string(200, 'a');
  EXPECT_EQ(ExtractCandidate(longLine), std::string(76, 'a'));
  // A second marker or cross beyond column 80 is not seen.
  EXPECT_EQ(ExtractCandidate(kSquare + std::string(79, 'b') + kSquare + "zz"), std::string(79, 'b'));
  EXPECT_EQ(ExtractCandidate(" X" + std::string(78, 'c') + "X tail"), "");
  // Nor a quote.
  EXPECT_EQ(ExtractCandidate("... " + std::string(76, 'd') + ">"), std::string(76, 'd'));
}

TEST(StealCandidate, BytesAbove127NeverBreakTheRules) {
  for (int byte : {254, 255, 128, 0}) {
    std::string line(300, static_cast<char>(byte));
    std::string candidate = ExtractCandidate(line);
    EXPECT_LE(candidate.size(), 80u) << byte;
  }
  // 254 everywhere: the second marker, then from the character after it.
  EXPECT_EQ(ExtractCandidate(std::string(10, static_cast<char>(254))), std::string(7, static_cast<char>(254)));
}

}  // namespace
