#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kuldar::firmware {

// A firmware or content version "major.minor.revision", as the robots report it and as the
// manifest and the content-pack service write it. Compared numerically, part by part. The one
// version class of the application: the firmware check, robot management, the content-pack
// client and the animation library all use it.
class CMSContentVersion {
public:
    CMSContentVersion() = default;
    CMSContentVersion(uint64_t major, uint64_t minor, uint64_t revision) : major_(major), minor_(minor), revision_(revision) {}

    // Parts are split at "."; each counts by its leading digits after optional blanks and a sign
    // (none gives 0), missing parts are 0 and parts past the third are ignored: "1.2" is 1.2.0,
    // "2.x.7" is 2.0.7, " 4. +5.6rc1" is 4.5.6. A negative part is 0; one too large for 64 bits
    // is the largest value.
    static CMSContentVersion initWithString(std::string_view text);
    // The number written as text, then read as above: 2 is 2.0.0, 2.5 is 2.5.0.
    static CMSContentVersion initWithNumber(double number);
    static CMSContentVersion initWithNumber(uint64_t number);
    // None for none or an empty text, so an absent manifest field stays absent.
    static std::optional<CMSContentVersion> fromText(const std::optional<std::string>& text);

    // 1 when this version is newer than the other, 0 when equal, -1 when older.
    int compare(const CMSContentVersion& other) const;
    bool isNewerThan(const CMSContentVersion& other) const { return compare(other) > 0; }
    friend bool operator==(const CMSContentVersion&, const CMSContentVersion&) = default;

    // All three parts, "1.0.0": what the firmware files record of the version they hold.
    std::string string() const;
    // "Robot firmware version (major.minor.revision): 1.2.3".
    std::string description() const;
    // The shortest text, as the user and the analytics see versions: "3" for 3.0.0, "1.2" for
    // 1.2.0, "1.0.3" for 1.0.3; none for none.
    static std::optional<std::string> stringFromVersion(const std::optional<CMSContentVersion>& version);

    // Not named major() and minor(): the C library may define macros of those names.
    uint64_t majorPart() const { return major_; }
    uint64_t minorPart() const { return minor_; }
    uint64_t revisionPart() const { return revision_; }
    void setMajorPart(uint64_t value) { major_ = value; }
    void setMinorPart(uint64_t value) { minor_ = value; }
    void setRevisionPart(uint64_t value) { revision_ = value; }

private:
    uint64_t major_ = 0;
    uint64_t minor_ = 0;
    uint64_t revision_ = 0;
};

}  // namespace kuldar::firmware
