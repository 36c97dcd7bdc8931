// Colours by role. A screen names what it writes (a notice's marker, a
// prompt, a value, a running operation's label, ...) and this table gives
// each role its colour and the colour it has on a monochrome display.
// Monochrome is no translation of colours: every role states its own
// monochrome colour, and most keep their colour. The "Shaded" roles,
// ProgressLabel and Marker are light grey in monochrome; a screen whose
// text turns grey in monochrome names one of those.
//
// Colours that belong to one screen's own design (the browser's frame and
// slot bar, the cursor bar, the title banner, the effects) stay with that
// screen.
#pragma once

namespace console {

enum class Role {
  Bullet,             // the marker in front of a notice
  ShadedBullet,       // the same, light grey in monochrome (the count of stolen taglines)
  Notice,             // the text of a notice
  ShadedNotice,       // the same, light grey in monochrome (the tagging run's own notices)
  InfoBullet,         // the marker of a notice that only informs
  InfoNotice,         // its text
  Prompt,             // a question in front of its answer
  ShadedPrompt,       // the same, light grey in monochrome
  Value,              // a count, a name or a typed text within a line; an answer given
  ShadedValue,        // the same, light grey in monochrome
  Heading,            // a heading, a hint or a line standing on its own
  HotKey,             // the letter that gives an answer
  Message,            // a paragraph saying what happened or what is needed
  ShadedMessage,      // the same, light grey in monochrome
  Label,              // the label in front of a field, a setting shown or a progress bar
  ShadedLabel,        // the same, light grey in monochrome
  ProgressLabel,      // a running operation's label before its bar; light grey in monochrome
  Explanation,        // explanatory text and the labels of counts
  ShadedExplanation,  // the same, light grey in monochrome
  Refusal,            // a name or value that cannot be used
  Marker,             // the multitasker line's marker, a pause's brackets; light grey in monochrome
};

// The one monochrome switch, set where the configuration is applied; off at
// start-up.
void SetMonochrome(bool monochrome);
bool Monochrome();

// The colour of role on the display in use.
int ColourOf(Role role);

// Sets the text colour to the colour of role.
void TextColor(Role role);

}  // namespace console
