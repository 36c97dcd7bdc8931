/*
 * Maps a role to a colour number through a table indexed by the role's enum value. The monochrome
 * switch lives in the shared console state and is consulted at each lookup, so changing it affects
 * later writes but not cells already drawn. TextColor for a role hands the number found to the
 * TextColor that takes a number.
 */
#include "console/colours.h"

#include <array>

#include "console/console.h"
#include "console/console_state.h"
#include "console/screen.h"

namespace console {

namespace {

struct RoleColours {
  Role role;
  int colour;
  int monochrome;
};

// One row per role, in the order of the enum.
constexpr std::array<RoleColours, 21> kRoles = {{
    {Role::Bullet, kLightRed, kLightRed},
    {Role::ShadedBullet, kLightRed, kLightGrey},
    {Role::Notice, kYellow, kYellow},
    {Role::ShadedNotice, kYellow, kLightGrey},
    {Role::InfoBullet, kLightBlue, kLightBlue},
    {Role::InfoNotice, kWhite, kWhite},
    {Role::Prompt, kYellow, kYellow},
    {Role::ShadedPrompt, kYellow, kLightGrey},
    {Role::Value, kLightCyan, kLightCyan},
    {Role::ShadedValue, kLightCyan, kLightGrey},
    {Role::Heading, kWhite, kWhite},
    {Role::HotKey, kWhite, kWhite},
    {Role::Message, kLightGreen, kLightGreen},
    {Role::ShadedMessage, kLightGreen, kLightGrey},
    {Role::Label, kLightGreen, kLightGreen},
    {Role::ShadedLabel, kLightGreen, kLightGrey},
    {Role::ProgressLabel, kLightGreen, kLightGrey},
    {Role::Explanation, kYellow, kYellow},
    {Role::ShadedExplanation, kYellow, kLightGrey},
    {Role::Refusal, kLightRed, kLightRed},
    {Role::Marker, kLightBlue, kLightGrey},
}};

// Runs at compile time. ColourOf indexes by enum value without a search, so a row out of place
// would silently give a role another one's colours.
constexpr bool RowsFollowTheEnum() {
  for (size_t i = 0; i < kRoles.size(); ++i) {
    if (static_cast<size_t>(kRoles[i].role) != i) return false;
  }
  return true;
}
static_assert(RowsFollowTheEnum(), "kRoles must list the roles in the order of the enum");

}  // namespace

// ResetState replaces the whole console state, so this has to be called after Init or InitWith to
// last.
void SetMonochrome(bool monochrome) { State().monochrome = monochrome; }
bool Monochrome() { return State().monochrome; }

int ColourOf(Role role) {
  const RoleColours& row = kRoles[static_cast<size_t>(role)];
  return Monochrome() ? row.monochrome : row.colour;
}

void TextColor(Role role) { TextColor(ColourOf(role)); }

}  // namespace console
