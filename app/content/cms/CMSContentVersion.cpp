/*
 * Reads, compares and writes three-part versions. Text and numbers both go through
 * initWithString(), which hands each part to partValue(), so malformed input gives zeros, not an
 * error. Comparison works on the numbers, never on the text.
 */
#include "app/content/cms/CMSContentVersion.h"


#include <QStringList>

#include <array>
#include <limits>

namespace kuldar {

namespace {

// The leading number of a part, as a number field reads it: blanks, then an optional sign, then
// digits. A part that is negative or has no digits is 0.
quint64 partValue(const QString& part) {
    qsizetype at = 0;
    while (at < part.size() && part.at(at).isSpace()) ++at;
    bool negative = false;
    if (at < part.size() && (part.at(at) == QLatin1Char('-') || part.at(at) == QLatin1Char('+'))) {
        negative = part.at(at) == QLatin1Char('-');
        ++at;
    }
    constexpr quint64 largest = std::numeric_limits<quint64>::max();
    quint64 value = 0;
    for (; at < part.size(); ++at) {
        const char16_t digit = part.at(at).unicode();
        if (digit < u'0' || digit > u'9') break;
        const quint64 next = quint64(digit - u'0');
        // Tests before multiplying, because unsigned overflow would wrap silently. After
        // 1844674407370955161 a 5 still fits and gives the largest value exactly; a 6 does not and
        // is held there, as are all digits after it.
        value = value > (largest - next) / 10 ? largest : value * 10 + next;
    }
    return negative ? 0 : value;
}

}  // namespace

CMSContentVersion CMSContentVersion::initWithString(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('.'));
    std::array<quint64, 3> values{};
    // Stops at whichever runs out first, the three places or the parts; places not reached keep
    // their 0.
    for (qsizetype index = 0; index < qsizetype(values.size()) && index < parts.size(); ++index)
        values[size_t(index)] = partValue(parts.at(index));
    return {values[0], values[1], values[2]};
}

CMSContentVersion CMSContentVersion::initWithNumber(const QVariant& number) {
    bool isNumber = false;
    // Only the flag is used. The parts come from the text, so the number 2.10 is written "2.1" and
    // read as 2.1.0.
    number.toDouble(&isNumber);
    if (!isNumber) return {};
    // Whole numbers keep every digit; fractions are written in the shortest form that reads back.
    return initWithString(number.toString());
}

int CMSContentVersion::compare(const CMSContentVersion& other) const {
    const std::array<quint64, 3> mine{major_, minor_, revision_};
    const std::array<quint64, 3> theirs{other.major_, other.minor_, other.revision_};
    if (mine == theirs) return 0;
    // Arrays compare from the first element on, so 1.10.0 is newer than 1.9.5: the majors tie and
    // 10 beats 9.
    return mine < theirs ? -1 : 1;
}

QString CMSContentVersion::description() const {
    return QStringLiteral("Robot firmware version (major.minor.revision): %1.%2.%3").arg(major_).arg(minor_).arg(revision_);
}

std::optional<QString> CMSContentVersion::stringFromVersion(const std::optional<CMSContentVersion>& version) {
    if (!version) return std::nullopt;
    QString text = QString::number(version->major_);
    // Only trailing zeros are dropped; a zero minor before a revision stays, or 1.0.3 would read
    // back as 1.3.0.
    if (version->minor_ == 0 && version->revision_ == 0) return text;
    text += QLatin1Char('.') + QString::number(version->minor_);
    if (version->revision_ != 0) text += QLatin1Char('.') + QString::number(version->revision_);
    return text;
}

}  // namespace kuldar
