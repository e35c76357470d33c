/*
 * Brings identifiers to one spelling and checks their shape. Normalising changes only braces and
 * letter case and does not validate, so malformed text passes through it and has to be caught by
 * the layout check.
 */
#include "link/platform/UuidText.h"

#include <cctype>

namespace kuldar {

std::string UuidText::normalised(std::string_view text) {
    // Braces go only as a pair; the size test keeps a lone brace from counting as both ends.
    if (text.size() >= 2 && text.front() == '{' && text.back() == '}') text = text.substr(1, text.size() - 2);
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

bool UuidText::isPeripheralIdentifier(std::string_view text) {
    return matchesLayout(text, "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx") || matchesLayout(text, "xx:xx:xx:xx:xx:xx");
}

// 'x' in the layout stands for one hexadecimal digit, anything else for itself.
bool UuidText::matchesLayout(std::string_view text, std::string_view layout) {
    if (text.size() != layout.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast matters because isxdigit is undefined for negative char values.
        const bool hex = std::isxdigit(static_cast<unsigned char>(text[i])) != 0;
        if (layout[i] == 'x' ? !hex : text[i] != layout[i]) return false;
    }
    return true;
}

}  // namespace kuldar
