#pragma once

// The engine's two text helpers.
#include <string>
#include <vector>

namespace firmware_updater::string_utils {

// A copy with a-z turned into A-Z and every other byte as it was, for comparing names and
// addresses without regard to case.
std::string toUpper(const std::string& text);

// Appends the pieces between delimiters to out, in order: two delimiters in a row give an empty
// piece, a delimiter at the very end gives no empty last piece, and an empty text gives none.
void split(const std::string& text, char delimiter, std::vector<std::string>& out);

}  // namespace firmware_updater::string_utils
