#include "firmware/app/CMSContentVersion.h"

#include <array>
#include <limits>

namespace kuldar::firmware {

namespace {

// The leading digits of a part; a number too large for the field stays at its largest value.
uint32_t partValue(std::string_view part) {
    uint64_t value = 0;
    for (char c : part) {
        if (c < '0' || c > '9') break;
        value = value * 10 + static_cast<uint64_t>(c - '0');
        if (value > std::numeric_limits<uint32_t>::max()) return std::numeric_limits<uint32_t>::max();
    }
    return static_cast<uint32_t>(value);
}

}  // namespace

CMSContentVersion CMSContentVersion::initWithString(std::string_view text) {
    std::array<uint32_t, 3> parts{};
    for (std::size_t index = 0; index < parts.size(); ++index) {
        const std::size_t dot = text.find('.');
        parts[index] = partValue(text.substr(0, dot));
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    return {parts[0], parts[1], parts[2]};
}

std::optional<CMSContentVersion> CMSContentVersion::fromText(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    return initWithString(*text);
}

int CMSContentVersion::compare(const CMSContentVersion& other) const {
    const std::array<uint32_t, 3> mine{major_, minor_, revision_};
    const std::array<uint32_t, 3> theirs{other.major_, other.minor_, other.revision_};
    if (mine == theirs) return 0;
    return mine > theirs ? 1 : -1;
}

std::string CMSContentVersion::string() const {
    return std::to_string(major_) + '.' + std::to_string(minor_) + '.' + std::to_string(revision_);
}

std::optional<std::string> CMSContentVersion::stringFromVersion(const std::optional<CMSContentVersion>& version) {
    if (!version) return std::nullopt;
    return version->string();
}

}  // namespace kuldar::firmware
