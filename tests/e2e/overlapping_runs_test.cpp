// Several runs at once in one folder, as two reader windows, a cron job and a
// batch file make them: every message keeps its own body, tearline and
// origin, no stolen tagline is lost to a sort, and a run that waits too long
// gives up having changed nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/run_folder.h"

namespace {

using testing_support::TestFolder;

std::string Number(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

std::string MessageBody(int i) {
  return "Hello " + Number(i) + ",\r\nBody of message " + Number(i) + ".\r\n\r\n";
}
std::string MessageTail(int i) {
  return "--- GoldED+/LNX 1.1.5\r\n * Origin: Point " + Number(i) + " (2:123/456." + Number(i) +
         ")\r\n";
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A letter name per number, so that texts differ in letters (the steal's
// duplicate test ignores digits).
std::string Letters(int i) {
  return std::string{static_cast<char>('a' + i / 26), static_cast<char>('a' + i % 26)};
}

bool WaitForText(const TestFolder& folder, const std::string& file, const std::string& text) {
  for (int tries = 0; tries < 3000; ++tries) {
    if (folder.ReadFile(file).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// A run folder holding database, and a steal file EXPORTED.MSG of one
// message per stolen text.
void StageSteal(const TestFolder& folder, const std::vector<std::string>& database,
                const std::vector<std::string>& stolen) {
  e2e::StageRunFolder(folder, database, [](config::ConfigRecord& c) {
    c.ImportFileName = "EXPORTED.MSG";
    c.RippleSpeed = 0;
  });
  std::string exported;
  for (const std::string& text : stolen) {
    exported += "Hello!\r\n\r\n... " + text + "\r\n--- Reader\r\n\r\n";
  }
  folder.WriteFile("EXPORTED.MSG", exported);
}

// Keys for a run without a terminal, typed by the test through a FIFO.
class TypedKeys {
 public:
  TypedKeys(const TestFolder& folder, const std::string& name) : path_(folder.Path() + "/" + name) {
    EXPECT_EQ(mkfifo(path_.c_str(), 0600), 0);
  }
  ~TypedKeys() { Close(); }
  // After the run was started (its open of the FIFO waits for this one). Not
  // inherited by runs started later, so that closing it ends the input.
  void Open() { fd_ = open(path_.c_str(), O_WRONLY | O_CLOEXEC); }
  void Type(const std::string& keys) {
    EXPECT_EQ(write(fd_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  std::string path_;
  int fd_ = -1;
};

// The reproduction: twenty tagging runs started together on twenty messages.
TEST(OverlappingRuns, TwentyTaggingRunsAtOnceEachTagTheirOwnMessage) {
  TestFolder folder;
  e2e::StageRunFolder(folder, {"One quip.", "Another quip.", "A third quip."});
  constexpr int kRuns = 20;
  std::vector<pid_t> runs;
  for (int i = 1; i <= kRuns; ++i) {
    folder.WriteFile("M" + Number(i) + ".MSG", MessageBody(i) + MessageTail(i));
  }
  for (int i = 1; i <= kRuns; ++i) {
    runs.push_back(testing_support::StartWithoutTerminal(
        folder.Path(),
        e2e::PlainRunOf(folder, {"-NOASK", "-NOSIG", "-ADD3", "M" + Number(i) + ".MSG"},
                        "screen" + Number(i) + ".out")));
  }
  for (int i = 1; i <= kRuns; ++i) {
    EXPECT_EQ(testing_support::WaitForRun(runs[i - 1], 60), 0)
        << folder.ReadFile("screen" + Number(i) + ".out");
  }
  for (int i = 1; i <= kRuns; ++i) {
    std::string message = folder.ReadFile("M" + Number(i) + ".MSG");
    // The byte copy keeps the body's bytes up to its last line's CR.
    std::string kept = MessageBody(i).substr(0, MessageBody(i).size() - 1);
    EXPECT_EQ(message.rfind(kept, 0), 0u) << message;
    EXPECT_EQ(Count(message, "\n... "), 1u) << message;
    ASSERT_GE(message.size(), MessageTail(i).size());
    EXPECT_EQ(message.substr(message.size() - MessageTail(i).size()), MessageTail(i)) << message;
    EXPECT_EQ(Count(message, "Body of message"), 1u) << message;
  }
  EXPECT_EQ(e2e::Leftovers(folder, {}).size(), kRuns) << "only the messages";
}

// Two runs on one large message: one tags it, the other finds the tagline
// and leaves it; not a byte of the body, tearline or origin is lost.
TEST(OverlappingRuns, TwoRunsOnOneLargeMessageTagItOnce) {
  TestFolder folder;
  e2e::StageRunFolder(folder, {"One quip."});
  std::string body = "Hello All,\r\n";
  while (body.size() < 16 * 1024 * 1024)
    body += "A long line of the body of a large message, as quoted text piles up.\r\n";
  folder.WriteFile("BIG.MSG", body + MessageTail(1));
  pid_t first = testing_support::StartWithoutTerminal(
      folder.Path(),
      e2e::PlainRunOf(folder, {"-NOASK", "-NOSIG", "-ADD3", "BIG.MSG"}, "screen1.out"));
  pid_t second = testing_support::StartWithoutTerminal(
      folder.Path(),
      e2e::PlainRunOf(folder, {"-NOASK", "-NOSIG", "-ADD3", "BIG.MSG"}, "screen2.out"));
  EXPECT_EQ(testing_support::WaitForRun(first, 60), 0);
  EXPECT_EQ(testing_support::WaitForRun(second, 60), 0);
  std::string message = folder.ReadFile("BIG.MSG");
  body.pop_back();  // the byte copy keeps the body up to its last line's CR
  EXPECT_EQ(message.compare(0, body.size(), body), 0);
  EXPECT_EQ(Count(message.substr(body.size()), "... One quip."), 1u);
  EXPECT_EQ(message.substr(message.size() - MessageTail(1).size()), MessageTail(1));
  std::string screens = folder.ReadFile("screen1.out") + folder.ReadFile("screen2.out");
  EXPECT_EQ(Count(screens, "Tagline already exists on BIG.MSG"), 1u) << screens;
  EXPECT_EQ(e2e::Leftovers(folder, {"BIG.MSG"}), std::vector<std::string>{});
}

// A sort started while a steal asks about its taglines waits for the steal,
// then sorts everything the steal saved.
TEST(OverlappingRuns, ASortDuringAStealKeepsEveryStolenTagline) {
  TestFolder folder;
  std::vector<std::string> original, stolen;
  for (int i = 0; i < 20; ++i) original.push_back("Original tagline " + Letters(i));
  for (int i = 0; i < 30; ++i) stolen.push_back("Stolen tagline " + Letters(i));
  std::vector<std::string> shuffled = original;
  std::reverse(shuffled.begin(), shuffled.end());
  StageSteal(folder, shuffled, stolen);
  TypedKeys keys(folder, "keys");
  testing_support::PlainRun steal = e2e::PlainRunOf(folder, {"-NOASK"}, "screen-steal.out");
  steal.input = "keys";
  pid_t stealing = testing_support::StartWithoutTerminal(folder.Path(), steal);
  keys.Open();
  keys.Type("y");
  ASSERT_TRUE(WaitForText(folder, "screen-steal.out", "Save this tagline?"))
      << folder.ReadFile("screen-steal.out");

  pid_t sorting = testing_support::StartWithoutTerminal(
      folder.Path(), e2e::PlainRunOf(folder, {"-SORT"}, "screen-sort.out"));
  ASSERT_TRUE(WaitForText(folder, "screen-sort.out",
                          "Waiting for another Lorvane run to finish with LORVANE.TLN..."))
      << folder.ReadFile("screen-sort.out");
  keys.Type("a");
  ASSERT_TRUE(WaitForText(folder, "screen-steal.out", "Delete this stolen taglines file"))
      << folder.ReadFile("screen-steal.out");
  keys.Type("n");
  keys.Close();
  EXPECT_EQ(testing_support::WaitForRun(stealing, 60), 0) << folder.ReadFile("screen-steal.out");
  EXPECT_EQ(testing_support::WaitForRun(sorting, 60), 0) << folder.ReadFile("screen-sort.out");

  std::vector<std::string> expected = original;
  expected.insert(expected.end(), stolen.begin(), stolen.end());
  EXPECT_EQ(testing_support::DatabaseTexts(folder.ReadFile("LORVANE.TLN")), expected);
  EXPECT_EQ(Count(folder.ReadFile("screen-sort.out"), "Waiting for another Lorvane run"), 1u)
      << "printed once without a terminal";
}

// Two runs find the same steal file and both say Yes; the second waits for
// the first, which steals and deletes the file, and then goes on without
// it: every tagline is stolen once, and both runs end normally.
TEST(OverlappingRuns, TwoStealsOfOneFileStealItOnce) {
  TestFolder folder;
  std::vector<std::string> stolen;
  for (int i = 0; i < 10; ++i) stolen.push_back("Stolen tagline " + Letters(i));
  StageSteal(folder, {"Original tagline"}, stolen);
  TypedKeys firstKeys(folder, "first-keys"), secondKeys(folder, "second-keys");
  testing_support::PlainRun first = e2e::PlainRunOf(folder, {"-NOASK"}, "screen-first.out");
  first.input = "first-keys";
  pid_t firstRun = testing_support::StartWithoutTerminal(folder.Path(), first);
  firstKeys.Open();
  ASSERT_TRUE(WaitForText(folder, "screen-first.out", "Steal taglines:"));
  testing_support::PlainRun second = e2e::PlainRunOf(folder, {"-NOASK"}, "screen-second.out");
  second.input = "second-keys";
  pid_t secondRun = testing_support::StartWithoutTerminal(folder.Path(), second);
  secondKeys.Open();
  ASSERT_TRUE(WaitForText(folder, "screen-second.out", "Steal taglines:"));

  firstKeys.Type("y");
  ASSERT_TRUE(WaitForText(folder, "screen-first.out", "Save this tagline?"));
  secondKeys.Type("y");
  ASSERT_TRUE(WaitForText(folder, "screen-second.out",
                          "Waiting for another Lorvane run to finish with LORVANE.TLN..."))
      << folder.ReadFile("screen-second.out");
  firstKeys.Type("a");
  ASSERT_TRUE(WaitForText(folder, "screen-first.out", "Delete this stolen taglines file"));
  firstKeys.Type("y");
  firstKeys.Close();
  EXPECT_EQ(testing_support::WaitForRun(firstRun, 60), 0) << folder.ReadFile("screen-first.out");
  secondKeys.Close();
  EXPECT_EQ(testing_support::WaitForRun(secondRun, 60), 0) << folder.ReadFile("screen-second.out");
  EXPECT_FALSE(folder.Exists("EXPORTED.MSG"));
  std::vector<std::string> expected = {"Original tagline"};
  expected.insert(expected.end(), stolen.begin(), stolen.end());
  EXPECT_EQ(testing_support::DatabaseTexts(folder.ReadFile("LORVANE.TLN")), expected);
}

// A run that meets another run's lock for longer than its bound gives up with
// a message and code 33, having changed nothing.
TEST(OverlappingRuns, AWaitThatGivesUpChangesNothing) {
  TestFolder folder;
  std::vector<std::string> texts = {"zebra", "apple"};
  e2e::StageRunFolder(folder, texts);
  int other = open((folder.Path() + "/LORVANE.TLN").c_str(), O_RDONLY);
  ASSERT_EQ(flock(other, LOCK_EX), 0);
  testing_support::PlainRun run = e2e::PlainRunOf(folder, {"-SORT"});
  run.environment = {{"LORVANE_LOCK_WAIT", "1"}};
  EXPECT_EQ(testing_support::RunWithoutTerminal(folder.Path(), run), 33);
  close(other);
  std::string screen = folder.ReadFile("screen.out");
  EXPECT_EQ(Count(screen, "Waiting for another Lorvane run to finish with LORVANE.TLN..."), 1u)
      << screen;
  EXPECT_NE(screen.find("Another Lorvane run is still using LORVANE.TLN.  Nothing was changed."),
            std::string::npos)
      << screen;
  EXPECT_EQ(folder.ReadFile("LORVANE.TLN"), testing_support::DatabaseFileBytes(texts));
  EXPECT_EQ(e2e::Leftovers(folder, {}), std::vector<std::string>{});
}

}  // namespace
