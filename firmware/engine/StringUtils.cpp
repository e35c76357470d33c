/*
 * Upper-cases by plain byte ranges, independent of the locale, and leaves the cutting of text to
 * the link core, moving the resulting pieces behind whatever the caller's vector already holds.
 */
#include "firmware/engine/StringUtils.h"

#include "link/util/Text.h"

namespace firmware_updater::string_utils {

std::string toUpper(const std::string& text)
{
    std::string upper = text;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

void split(const std::string& text, char delimiter, std::vector<std::string>& out)
{
    // The link core's split cuts text exactly so.
    for (auto& piece : kuldar::split(text, delimiter)) {
        out.push_back(std::move(piece));
    }
}

}  // namespace firmware_updater::string_utils
