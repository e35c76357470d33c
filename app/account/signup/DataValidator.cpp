/*
 * Judges form input by combining length limits, regular expressions and two text detectors. Nearly
 * every pattern check goes through stringMatchesRegex, which demands a match of the whole text, so
 * the patterns need no anchors of their own. Final e-mail and phone checks instead ask a detector
 * for its first hit and require that hit to span the whole text. No state is kept between calls.
 */
#include "app/account/signup/DataValidator.h"

#include "app/account/signup/MailLinkDetector.h"
#include "app/account/signup/PhoneNumberDetector.h"

#include <QRegularExpression>

#include <limits>

namespace kuldar {

namespace {

bool withinLength(const QString& text, int maximumLength) { return text.size() <= maximumLength; }

template <typename Detector>
bool spansWholeText(const QString& text) {
    const auto found = Detector::firstMatch(text);
    return found && found->start == 0 && found->length == text.size();
}

// The digits read as a number; one too large for the type stands at its largest value.
qint64 wholeNumber(const QString& digits) {
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    if (ok) return value;
    // The conversion also fails on an empty text, which reads as 0; "99999999999999999999"
    // overflows and reads as the largest qint64.
    return digits.isEmpty() ? 0 : std::numeric_limits<qint64>::max();
}

}  // namespace

bool DataValidator::stringMatchesRegex(const QString& text, const QString& pattern) {
    if (text.isNull()) return false;
    const QRegularExpression expression(pattern);
    if (!expression.isValid()) return false;
    const QRegularExpressionMatch match = expression.match(text);
    // For example, the pattern "a|ab" on "ab" captures "a" first, length 1 against 2, so the text
    // fails.
    return match.hasMatch() && match.capturedStart() == 0 && match.capturedLength() == text.size();
}

// The rule is the same in both modes: an empty text passes because the pattern may match nothing,
// but a null one fails.
bool DataValidator::isValidName(const QString& text, bool /*whileEditing*/) {
    return withinLength(text, maximumNameLength) && stringMatchesRegex(text, QStringLiteral(R"([a-zA-Z'\- ]*)"));
}

bool DataValidator::isValidEmailAddress(const QString& text, bool whileEditing) {
    // isEmpty is also true for a null text, so it passes here, although stringMatchesRegex alone
    // would refuse it.
    if (whileEditing)
        return text.isEmpty() || stringMatchesRegex(text, QStringLiteral(R"([a-zA-Z0-9'@_#\-,\.\(\)\+]*)"));
    if (text.size() < minimumEmailLength) return false;
    const std::optional<DetectedRange> link = MailLinkDetector::firstMatch(text);
    return link && link->start == 0 && link->length == text.size() &&
           link->url.toString().contains(QLatin1String("mailto:"));
}

bool DataValidator::isValidPhoneNumber(const QString& text, bool whileEditing) {
    if (text.size() > maximumPhoneLength) return false;
    if (whileEditing) return text.isEmpty() || stringMatchesRegex(text, QStringLiteral("[0-9]*"));
    if (text.size() < minimumPhoneLength) return false;
    // The limits above count all characters, the detector only digits: "(555) 123-4567" has 14
    // characters and 10 digits, and passes.
    return spansWholeText<PhoneNumberDetector>(text);
}

bool DataValidator::isValidPostalCode(const QString& text, bool whileEditing) {
    if (whileEditing) return text.isEmpty() || isAlphaNumericStrict(text, maximumPostalCodeEditingLength);
    // "$" can also match before a final line break; the length comparison in stringMatchesRegex
    // still refuses "K1A0B1" followed by one.
    return stringMatchesRegex(text, QStringLiteral(R"(^[A-Z]\d[A-Z][- ]*\d[A-Z]\d$)"));
}

bool DataValidator::isValidZipCode(const QString& text, bool whileEditing) {
    // Any number of digits passes while typing; the count of five is enforced only by the final
    // check.
    if (whileEditing) return text.isEmpty() || isNumeric(text);
    return stringMatchesRegex(text, QStringLiteral("[0-9]{5}"));
}

bool DataValidator::isAlpha(const QString& text, int maximumLength) {
    return withinLength(text, maximumLength) && stringMatchesRegex(text, QStringLiteral(R"([a-zA-Z'#\-,\.\(\)\+ ]*)"));
}

bool DataValidator::isAlphaNumeric(const QString& text, int maximumLength) {
    return withinLength(text, maximumLength) && stringMatchesRegex(text, QStringLiteral(R"([a-zA-Z0-9'#\-,\.\(\)\+ ]*)"));
}

bool DataValidator::isAlphaNumericStrict(const QString& text, int maximumLength) {
    return withinLength(text, maximumLength) && stringMatchesRegex(text, QStringLiteral("[a-zA-Z0-9]*"));
}

bool DataValidator::isValidPassword(const QString& text) {
    return stringMatchesRegex(text, QStringLiteral(R"([A-Z0-9a-z!#\$\^&\*_]{8,255})"));
}

bool DataValidator::isNumeric(const QString& text) { return stringMatchesRegex(text, QStringLiteral("[0-9]*")); }

bool DataValidator::isNumeric(const QString& text, qint64 minimum, qint64 maximum) {
    if (!isNumeric(text)) return false;
    // An empty, non-null text counts as 0, so it passes whenever 0 lies within the bounds.
    const qint64 value = wholeNumber(text);
    return value >= minimum && value <= maximum;
}

}  // namespace kuldar
