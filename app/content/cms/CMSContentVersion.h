#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace kuldar {

// A content pack's or a robot firmware's dotted version, major.minor.revision, compared
// numerically part by part.
class CMSContentVersion {
public:
    CMSContentVersion() = default;
    CMSContentVersion(quint64 major, quint64 minor, quint64 revision) : major_(major), minor_(minor), revision_(revision) {}

    // Parts are split at "."; each counts by its leading digits after optional blanks and a sign
    // (none gives 0), missing parts are 0 and parts past the third are ignored: "1.2.3.4" is
    // 1.2.3, "7" is 7.0.0, "" is 0.0.0. A negative part is 0; one too large for 64 bits is the
    // largest value.
    static CMSContentVersion initWithString(const QString& text);
    // The number written as text, then read as above: 2 is 2.0.0, 2.5 is 2.5.0. Anything that is
    // no number is 0.0.0.
    static CMSContentVersion initWithNumber(const QVariant& number);

    // -1 when this version is older than the other, 0 when they are equal, 1 when it is newer.
    int compare(const CMSContentVersion& other) const;
    friend bool operator==(const CMSContentVersion&, const CMSContentVersion&) = default;

    // "Robot firmware version (major.minor.revision): 1.2.3".
    QString description() const;
    // The shortest text: "3" for 3.0.0, "1.2" for 1.2.0, "1.0.3" for 1.0.3; none for none.
    static std::optional<QString> stringFromVersion(const std::optional<CMSContentVersion>& version);

    // Not named major() and minor(): the C library may define macros of those names.
    quint64 majorPart() const { return major_; }
    quint64 minorPart() const { return minor_; }
    quint64 revisionPart() const { return revision_; }
    void setMajorPart(quint64 value) { major_ = value; }
    void setMinorPart(quint64 value) { minor_ = value; }
    void setRevisionPart(quint64 value) { revision_ = value; }

private:
    quint64 major_ = 0;
    quint64 minor_ = 0;
    quint64 revision_ = 0;
};

}  // namespace kuldar
