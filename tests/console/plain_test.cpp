// The plain backend, through pipes in place of standard output and input.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/backend.h"

namespace console {
namespace {

class PlainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe2(output_, O_NONBLOCK | O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(input_, O_CLOEXEC), 0);
    plain::UseFiles(output_[1], input_[0]);
    plain::Open();
    Clear();
  }
  void TearDown() override {
    plain::Close(Now());
    plain::UseFiles(STDOUT_FILENO, STDIN_FILENO);
    for (int fd : {output_[0], output_[1], input_[0], input_[1]}) {
      if (fd >= 0) close(fd);
    }
  }

  void Clear() {
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) {
        screen_.Char(column, row) = ' ';
        screen_.Attr(column, row) = 0x07;
      }
    }
  }
  void Put(int row, std::string_view text, int column = 1) {
    for (char c : text) screen_.Char(column++, row) = static_cast<uint8_t>(c);
  }
  // Scrolls the whole screen up, as the console does at the bottom.
  void Scroll(int lines) {
    for (int k = 0; k < lines; ++k) {
      for (int row = 1; row < kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
          screen_.Char(column, row) = screen_.Char(column, row + 1);
        }
      }
      for (int column = 1; column <= kColumns; ++column) screen_.Char(column, kRows) = ' ';
    }
    scrolled_ += lines;
  }
  Frame Now() { return Frame{&screen_, 1, 1, true, false, scrolled_}; }

  std::string Printed(FlushReason reason = FlushReason::KeyWait) {
    plain::Present(Now(), reason);
    return ReadOutput();
  }
  std::string ReadOutput() {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(output_[0], buffer, sizeof buffer)) > 0) text.append(buffer, n);
    return text;
  }
  void Type(std::string_view bytes) {
    ASSERT_EQ(write(input_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  int output_[2] = {-1, -1};
  int input_[2] = {-1, -1};
  ScreenBuffer screen_;
  uint64_t scrolled_ = 0;
};

TEST_F(PlainTest, PrintsChangedRowsAtKeyWaitsOnly) {
  Put(1, "\xFE Lorvane  ");
  Put(3, "Type of Tagline Selection: ");
  EXPECT_EQ(Printed(FlushReason::Periodic), "");
  EXPECT_EQ(Printed(FlushReason::Delay), "");
  EXPECT_EQ(Printed(), "\xE2\x96\xA0 Lorvane\n\nType of Tagline Selection:\n");
  EXPECT_EQ(Printed(), "");
}

TEST_F(PlainTest, AGrowingScreenPrintsOnlyItsNewLines) {
  Put(1, "one");
  Put(2, "two");
  EXPECT_EQ(Printed(), "one\ntwo\n");
  Put(3, "three");
  Put(4, "four");
  EXPECT_EQ(Printed(), "three\nfour\n");
  Put(2, "too");
  EXPECT_EQ(Printed(), "too\n");
}

// A spotlight only changes the case of letters and a ripple only colours: the
// prompt under them is printed once, not once per frame.
TEST_F(PlainTest, AnAnimatedPromptIsPrintedOnceWhileItWaits) {
  Put(3, "Create new database: Yes | No");
  EXPECT_EQ(Printed(FlushReason::KeyPoll), "Create new database: Yes | No\n");
  Put(3, "Create new database: YeS | No");
  EXPECT_EQ(Printed(FlushReason::KeyWait), "");
}

TEST_F(PlainTest, ScrolledLinesAreNotPrintedAgain) {
  for (int row = 1; row <= kRows; ++row) Put(row, "line " + std::to_string(row));
  EXPECT_EQ(Printed().substr(0, 14), "line 1\nline 2\n");
  Scroll(3);
  Put(23, "new a");
  Put(24, "new b");
  Put(25, "new c");
  EXPECT_EQ(Printed(), "new a\nnew b\nnew c\n");
  Scroll(1);  // a blank line came in at the bottom: nothing to print
  EXPECT_EQ(Printed(), "");
}

TEST_F(PlainTest, AClearedScreenPrintsWhatIsWrittenOnIt) {
  Put(1, "menu");
  Put(5, "choice");
  // Blank rows between printed ones keep the paragraphs apart.
  EXPECT_EQ(Printed(), "menu\n\n\n\nchoice\n");
  Clear();
  Put(2, "next screen");
  EXPECT_EQ(Printed(), "\nnext screen\n");
}

TEST_F(PlainTest, CloseAndTheFinalFlushPrintTheRest) {
  Put(1, "before");
  EXPECT_EQ(Printed(), "before\n");
  Put(2, "at the end");
  plain::Close(Now());
  EXPECT_EQ(ReadOutput(), "at the end\n");
  plain::Open();
}

TEST_F(PlainTest, KeysComeFromStandardInputUntilItEnds) {
  Type("a\xC3\xA9\033[A\r");
  ASSERT_TRUE(plain::WaitInput(1000));
  std::deque<uint8_t> keys;
  bool ended = false;
  plain::ReadKeys(keys, &ended);
  EXPECT_EQ(std::vector<uint8_t>(keys.begin(), keys.end()),
            (std::vector<uint8_t>{'a', 130, 0, 72, 13}));
  EXPECT_FALSE(ended);
  EXPECT_FALSE(plain::WaitInput(0));

  Type("\033");  // a last lone Escape still counts
  close(input_[1]);
  input_[1] = -1;
  keys.clear();
  ASSERT_TRUE(plain::WaitInput(1000));
  plain::ReadKeys(keys, &ended);
  if (!ended) plain::ReadKeys(keys, &ended);
  EXPECT_EQ(std::vector<uint8_t>(keys.begin(), keys.end()), std::vector<uint8_t>{27});
  EXPECT_TRUE(ended);
  // After the end every wait returns at once and every read says so again.
  EXPECT_TRUE(plain::WaitInput(-1));
  ended = false;
  plain::ReadKeys(keys, &ended);
  EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace console
