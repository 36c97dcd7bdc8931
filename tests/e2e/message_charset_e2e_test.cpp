// The tagline block in a message's own charset, with the built program:
// UTF-8 for a message that holds UTF-8, code page 437 for one that holds
// other bytes above 127, the run's text charset for plain ASCII; the "... "
// line padded to 80 characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config_record.h"
#include "platform/charset.h"
#include "tests/support/environment.h"
#include "tests/support/fixture_files.h"
#include "tests/support/program_run.h"
#include "tests/support/test_folder.h"
#include "tests/support/tmux_session.h"

namespace {

using platform::TextCharset;

// "Café über naïve" as the database holds it, and in UTF-8.
const std::string kAccented = "Caf\x82 \x81" "ber na\x8Bve";
const std::string kAccentedUtf8 = "Caf\xC3\xA9 \xC3\xBC" "ber na\xC3\xAFve";

std::string Padded(std::string line, TextCharset charset) {
  platform::PadToCharacters(line, 80, charset);
  return line;
}

// The "... " line of a tagged message with its line end, or "" without one.
std::string TaglineLineOf(const std::string& message) {
  size_t start = message.rfind("\n... ");
  if (start == std::string::npos) return {};
  size_t end = message.find('\n', start + 1);
  return message.substr(start + 1, end == std::string::npos ? std::string::npos : end - start);
}

struct MessageRun {
  std::string message;
  const char* lang = "C.UTF-8";
  const char* variable = nullptr;  // LORVANE_CHARSET
  std::vector<std::string> switches;
  std::string signature;  // LORVANE.SIG, none when empty
};

MessageRun Message(const std::string& message, const char* lang, const char* variable = nullptr,
               std::vector<std::string> switches = {}) {
  MessageRun run;
  run.message = message;
  run.lang = lang;
  run.variable = variable;
  run.switches = std::move(switches);
  return run;
}

// The message after a random -ADD3 run with one tagline, kAccented.
std::string Tagged(const MessageRun& r) {
  testing_support::TestFolder folder;
  folder.WriteFile("LORVANE.CFG", testing_support::ConfigFileBytes([](config::ConfigRecord& record) {
    record.ShowAdvertisement = false;
  }));
  folder.WriteFile("LORVANE.TLN", testing_support::DatabaseFileBytes({kAccented}));
  folder.WriteFile("msg.txt", r.message);
  if (!r.signature.empty()) folder.WriteFile("LORVANE.SIG", r.signature);
  testing_support::ScopedEnvironment environment;
  environment.UseLocale(r.lang);
  if (r.variable != nullptr) environment.Set("LORVANE_CHARSET", r.variable);
  testing_support::PlainRun run;
  run.program = testing_support::DistProgram();
  run.arguments = {"-NOASK"};
  run.arguments.insert(run.arguments.end(), r.switches.begin(), r.switches.end());
  run.arguments.insert(run.arguments.end(), {"-ADD3", "msg.txt"});
  EXPECT_EQ(testing_support::RunWithoutTerminal(folder.Path(), run), 0) << folder.ReadFile("screen.out");
  return folder.ReadFile("msg.txt");
}

const std::string kUtf8Message = "Gr\xC3\xBC\xC3\x9F" "e,\n\nbis bald.\n--- mutt\n";
const std::string kCp437Message = "Gr\x81\xE1" "e,\r\n\r\nbis bald.\r\n--- GoldED\r\n";

TEST(MessageCharsetE2E, AUtf8MessageGetsItsTaglineInUtf8PaddedTo80Characters) {
  for (const char* lang : {"C.UTF-8", "C"}) {  // the message decides, not the locale
    std::string message = Tagged(Message(kUtf8Message, lang));
    EXPECT_EQ(TaglineLineOf(message), Padded("... " + kAccentedUtf8, TextCharset::Utf8) + "\n") << lang;
    EXPECT_TRUE(platform::IsValidUtf8(message)) << lang;
    EXPECT_EQ(message.rfind(kUtf8Message.substr(0, 18), 0), 0u);  // its own bytes are kept
  }
}

TEST(MessageCharsetE2E, ACp437MessageGetsCp437Bytes) {
  for (const char* lang : {"C.UTF-8", "C"}) {
    std::string message = Tagged(Message(kCp437Message, lang));
    EXPECT_EQ(TaglineLineOf(message), Padded("... " + kAccented, TextCharset::Cp437) + "\r\n") << lang;
  }
}

TEST(MessageCharsetE2E, APlainAsciiMessageFollowsTheSwitchAndTheLocale) {
  const std::string ascii = "Hello,\n\nsee you.\n--- mutt\n";
  struct Case {
    MessageRun run;
    TextCharset written;
  } cases[] = {
      {Message(ascii, "C.UTF-8"), TextCharset::Utf8},
      {Message(ascii, "C"), TextCharset::Cp437},
      {Message(ascii, "C", "UTF8"), TextCharset::Utf8},
      {Message(ascii, "C.UTF-8", "CP437"), TextCharset::Cp437},
      {Message(ascii, "C", nullptr, {"-CHARSET:UTF8"}), TextCharset::Utf8},
      {Message(ascii, "C.UTF-8", nullptr, {"-CHARSET:CP437"}), TextCharset::Cp437},
  };
  for (const Case& c : cases) {
    std::string line = platform::EncodeText("... " + kAccented, c.written);
    EXPECT_EQ(TaglineLineOf(Tagged(c.run)), Padded(line, c.written) + "\n") << c.run.lang;
  }
}

TEST(MessageCharsetE2E, TheSignatureIsWrittenInTheMessagesCharset) {
  MessageRun run = Message(kCp437Message, "C.UTF-8");
  run.signature = "Jos\xC3\xA9\n";
  EXPECT_NE(Tagged(run).find("Jos\x82\r\n"), std::string::npos);
  run = Message(kUtf8Message, "C");
  run.signature = "Jos\x82\r\n";
  EXPECT_NE(Tagged(run).find("Jos\xC3\xA9\n"), std::string::npos);
}

}  // namespace
