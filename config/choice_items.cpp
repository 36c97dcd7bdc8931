// The settings answered on a choice bar. Esc on a two-way bar stores the
// setting's default; Esc on the selection default keeps the value.
#include <string>

#include "config/config_items.h"
#include "config/configuration.h"
#include "config/product.h"
#include "console/choose.h"
#include "console/colours.h"
#include "console/console.h"

namespace config {

namespace {

// One yes/no question for AskTwoWay. The first label stands for true and the second for false, so
// swapping the labels would reverse the meaning of the stored setting.
struct TwoWay {
  const char* prompt;
  const char* first;
  const char* second;
  // A pointer to member, not an address: it is bound to the record only when AskTwoWay applies it
  // to Config().
  bool ConfigRecord::*field;
  // Stored on Esc whatever the setting was before, so Esc can change a value here.
  bool onEscape;
};

// Shows the prompt and the bar, then writes the answer straight into the configuration in memory.
// Nothing reaches the disk here; SaveConfiguration does that.
void AskTwoWay(const TwoWay& item) {
  bool& value = Config().*item.field;
  console::TextColor(console::Role::Prompt);
  console::Write(item.prompt);
  // The bar is given the present setting as its current choice: true maps to First, false to
  // Second.
  const console::Choice current = value ? console::Choice::First : console::Choice::Second;
  console::Choice answer =
      console::ChooseTwo(item.first, item.second, Config().SpotlightSpeed, current);
  // With CheckSnow at true and onEscape false, First keeps true, while Second and Esc both store
  // false.
  value = answer == console::Choice::Escape ? item.onEscape : answer == console::Choice::First;
}

// Shared by the advertisement and tagline count screens, so both quote the same title and version.
std::string QuotedProductLine() {
  return "\"" + ProductTitleText() + VersionText() + "\"";
}

}  // namespace

void EditVideoWrites() {
  WriteParagraph({"If set to Yes Lorvane writes everything directly to the video card bypassing",
                  "the BIOS.  If set to No Lorvane Writes everything through the BIOS.  Direct",
                  "video Writes are much faster but some people need it to Write to the BIOS.",
                  "One example is people running multitaskers."});
  AskTwoWay({"Type of screen writes: ", "Direct Video Writes", "BIOS Video Writes",
             &ConfigRecord::DirectVideo, true});
  // Must follow the question, since it has to work from the new value. It runs after Esc too,
  // because Esc may have changed the setting.
  ApplyVideoSettings();
}

void EditCheckSnow() {
  WriteParagraph({"If you notice little dots on the screen try setting this option",
                  "to yes.  This might solve your problem.  Usually this only happens on",
                  "older CGA video cards."});
  AskTwoWay({"Check for Snow: ", "Yes", "No", &ConfigRecord::CheckSnow, false});
  ApplyVideoSettings();
}

void EditAdvertisement() {
  WriteParagraph({"If you don't like the advertisement of Lorvane below your tagline then set",
                  "this option to no."});
  // TwoWay holds a bare pointer to the prompt, so the built text needs a string that lives until
  // the question is answered.
  std::string prompt = "Put " + QuotedProductLine() + " Under Tagline: ";
  AskTwoWay({prompt.c_str(), "Yes", "No", &ConfigRecord::ShowAdvertisement, true});
}

void EditTaglineCount() {
  // The sentence ends in text built at run time, so its last line and the empty line after it are
  // written separately.
  WriteLines({"Lorvane has the ability to show how many taglines you have on the"});
  console::WriteLn(QuotedProductLine() + " line.");
  console::WriteLn();
  AskTwoWay({"Show Number of Taglines: ", "Yes", "No", &ConfigRecord::ShowTaglineCount, true});
}

void EditDuplicateDetection() {
  WriteLines({"If this option is set to yes then Lorvane will check to make sure the ",
              "tagline being stolen doesn't exist in the tagline database.  If this ",
              "is set to no then no duplicate checking will be made when stealing",
              "taglines.  Turning this option on slows down the stealing of taglines",
              "but it's worth it since you don't have to run \"Remove Duplicate taglines\""});
  WriteParagraph({"listed in the maintenance menu later."});
  AskTwoWay({"Duplicate Detection: ", "Yes", "No", &ConfigRecord::DuplicateDetection, true});
}

void EditMonochrome() {
  WriteParagraph({"If this option is set to 'Yes', Lorvane will use colors meant for a",
                  "monochrome display.  If this option is set to 'No', Lorvane will use",
                  "full color."});
  console::TextColor(console::Role::Label);
  console::Write("Video adapter detected: ");
  console::TextColor(console::kYellow);
  // Shown for information only: the detected adapter neither changes the setting nor the Esc
  // answer, which is No even on a monochrome adapter.
  console::WriteLn(console::IsColourAdapter() ? "Color" : "Monochrome");
  console::WriteLn();
  AskTwoWay({"Monochrome Display: ", "Yes", "No", &ConfigRecord::Monochrome, false});
  ApplyMonochromeSetting();  // from the next screen on
}

// Stores a number instead of a bool, so it calls the three-way bar itself and does not go through
// AskTwoWay.
void EditSelectionDefault() {
  WriteParagraph({"This will change the default position of the cursor on the type of tagline",
                  "selection prompt.  Configure your must used choice and when Lorvane comes",
                  "you can just press enter instead having to pick an option."});
  console::TextColor(console::Role::Prompt);
  console::WriteLn("Tagline Selection Prompt Default: ");
  console::WriteLn();
  // A reference, so the assignment below changes the configuration itself.
  uint8_t& selection = Config().SelectionDefault;
  // A value from a damaged file preselects the first choice.
  console::Choice answer = console::ChooseThree("User Selected", "Randomly Selected",
                                                "Suggest Tagline", Config().SpotlightSpeed,
                                                console::NumberedChoice(selection));
  // Without an answer the byte is left untouched, so an out-of-range value also survives Esc,
  // although the bar showed the first choice.
  if (answer != console::Choice::Escape) {
    selection = static_cast<uint8_t>(console::ChoiceNumber(answer));
  }
}

// The five sample taglines have the same words and differ in punctuation alone. This screen only
// records the choice.
void EditFuzzyDuplicates() {
  WriteParagraph({"Other tagline managers only remove taglines that are exactly the same.",
                  "Lorvane is different from the others!  It has the ability to remove taglines",
                  "that are duplicate but have an extra period, comma, etc.  For instance these",
                  "these taglines would be considered duplicate: "});
  console::TextColor(console::kLightCyan);
  WriteParagraph({"He's dead Jim!  I got his wallet you get his phaser!",
                  "He's dead Jim.  I got his wallet you get his phaser.",
                  "He's dead Jim, I got his wallet you get his phaser.",
                  "He's dead Jim!!!  I got his wallet you get his phaser.",
                  "He's dead Jim!  I got his wallet, you get his phaser..."});
  console::TextColor(console::kWhite);
  WriteParagraph({"If you do not like this feature then set the Fuzzy Logic routine to Disabled."});
  AskTwoWay({"Fuzzy Logic Duplication Routine: ", "Enabled", "Disabled",
             &ConfigRecord::FuzzyDuplicates, true});
}

// Esc stores Enabled, so leaving the question that way turns a disabled opening screen back on.
void EditOpeningScreen() {
  WriteParagraph({"If you do not like the opening screen of Lorvane set this to Disabled."});
  AskTwoWay({"Opening Screen: ", "Enabled", "Disabled", &ConfigRecord::OpeningScreen, true});
}

}  // namespace config
