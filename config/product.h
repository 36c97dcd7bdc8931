// The product's fixed texts, kept scrambled in the program (each character
// XORed with its position) and unscrambled at every use.
#pragma once

#include <string>

namespace config {

// At most 12 characters; characters 5 to 11 are the product name.
std::string ProductTitleText();
// At most 6 characters; holds character 224 in an alpha build, 225 in a beta.
std::string VersionText();
// Characters 5 to 11 of the title text, as the banner shows them.
std::string ProductName();

}  // namespace config
