#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kuldar::firmware {

// A firmware or content version "major.minor.revision", as the robots report it and as the
// manifest and the content-pack service write it. Compared numerically, part by part.
class CMSContentVersion {
public:
    CMSContentVersion() = default;
    CMSContentVersion(uint32_t major, uint32_t minor, uint32_t revision)
        : major_(major), minor_(minor), revision_(revision) {}

    // Parts are separated by "."; a part counts by its leading digits (0 without any), missing
    // parts are 0 and parts after the third are ignored: "1.2" is 1.2.0, "2.x.7" is 2.0.7.
    static CMSContentVersion initWithString(std::string_view text);
    // None for none or an empty text, so an absent manifest field stays absent.
    static std::optional<CMSContentVersion> fromText(const std::optional<std::string>& text);

    // 1 when this version is newer than the other, 0 when equal, -1 when older.
    int compare(const CMSContentVersion& other) const;
    bool isNewerThan(const CMSContentVersion& other) const { return compare(other) > 0; }
    friend bool operator==(const CMSContentVersion&, const CMSContentVersion&) = default;

    // "major.minor.revision".
    std::string string() const;
    static std::optional<std::string> stringFromVersion(const std::optional<CMSContentVersion>& version);

    // Not named major() and minor(): the C library may define macros of those names.
    uint32_t majorPart() const { return major_; }
    uint32_t minorPart() const { return minor_; }
    uint32_t revisionPart() const { return revision_; }

private:
    uint32_t major_ = 0;
    uint32_t minor_ = 0;
    uint32_t revision_ = 0;
};

}  // namespace kuldar::firmware
