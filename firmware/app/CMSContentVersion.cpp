/*
 * Turns version texts and numbers into three unsigned 64-bit parts, orders versions by them and
 * writes them back as text. Every text goes through initWithString, which cuts it at the dots and
 * has partValue read each piece; a fractional number is first written as text and takes the same
 * path. Reading never fails: whatever cannot be read counts as 0, and only fromText can answer
 * that there is no version.
 */
#include "firmware/app/CMSContentVersion.h"

#include <array>
#include <charconv>
#include <limits>

namespace kuldar::firmware {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The leading number of a part, as a number field reads it: blanks, then an optional sign, then
// digits. A part that is negative or has no digits is 0.
uint64_t partValue(std::string_view part) {
    std::size_t at = 0;
    while (at < part.size() && isBlank(part[at])) ++at;
    bool negative = false;
    if (at < part.size() && (part[at] == '-' || part[at] == '+')) negative = part[at++] == '-';
    constexpr uint64_t largest = std::numeric_limits<uint64_t>::max();
    uint64_t value = 0;
    for (; at < part.size() && part[at] >= '0' && part[at] <= '9'; ++at) {
        const auto next = static_cast<uint64_t>(part[at] - '0');
        // Tests before multiplying, so the value stops at the largest instead of wrapping:
        // 1844674407370955161 followed by 5 just fits, followed by 6 it becomes the largest and
        // stays there.
        value = value > (largest - next) / 10 ? largest : value * 10 + next;
    }
    return negative ? 0 : value;
}

}  // namespace

CMSContentVersion CMSContentVersion::initWithString(std::string_view text) {
    std::array<uint64_t, 3> parts{};
    for (std::size_t index = 0; index < parts.size(); ++index) {
        const std::size_t dot = text.find('.');
        parts[index] = partValue(text.substr(0, dot));
        // The last piece has been read; parts not reached keep their 0, so "1.2" ends here with 1,
        // 2, 0.
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    return {parts[0], parts[1], parts[2]};
}

CMSContentVersion CMSContentVersion::initWithNumber(double number) {
    // The shortest text that reads back as the number: 2 is "2", 2.5 is "2.5".
    std::array<char, 64> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), number);
    if (written.ec != std::errc()) return {};
    // to_chars writes no terminating zero, so the length comes from the end it returns.
    return initWithString(std::string_view(text.data(), static_cast<std::size_t>(written.ptr - text.data())));
}

CMSContentVersion CMSContentVersion::initWithNumber(uint64_t number) { return {number, 0, 0}; }

std::optional<CMSContentVersion> CMSContentVersion::fromText(const std::optional<std::string>& text) {
    // Only an absent or empty text gives none; "x" still gives 0.0.0.
    if (!text || text->empty()) return std::nullopt;
    return initWithString(*text);
}

int CMSContentVersion::compare(const CMSContentVersion& other) const {
    const std::array<uint64_t, 3> mine{major_, minor_, revision_};
    const std::array<uint64_t, 3> theirs{other.major_, other.minor_, other.revision_};
    if (mine == theirs) return 0;
    // Arrays compare from the first part on, the first difference deciding: 1.10.0 is above 1.9.9.
    return mine > theirs ? 1 : -1;
}

std::string CMSContentVersion::string() const {
    return std::to_string(major_) + '.' + std::to_string(minor_) + '.' + std::to_string(revision_);
}

std::string CMSContentVersion::description() const { return "Robot firmware version (major.minor.revision): " + string(); }

std::optional<std::string> CMSContentVersion::stringFromVersion(const std::optional<CMSContentVersion>& version) {
    if (!version) return std::nullopt;
    std::string text = std::to_string(version->major_);
    if (version->minor_ == 0 && version->revision_ == 0) return text;
    text += '.' + std::to_string(version->minor_);
    // The minor part is already written, even as 0, so the revision stays third: 1.0.3 never
    // becomes 1.3.
    if (version->revision_ != 0) text += '.' + std::to_string(version->revision_);
    return text;
}

}  // namespace kuldar::firmware
