/*
 * Runs one shared regular expression over the text and turns its first hit into a range with a
 * mail link.
 */
#include "app/account/signup/MailLinkDetector.h"

#include <QRegularExpression>

namespace kuldar {

std::optional<DetectedRange> MailLinkDetector::firstMatch(const QString& text) {
    static const QRegularExpression address(QStringLiteral(
        R"((?<![A-Za-z0-9._%+'#\-])[A-Za-z0-9._%+'#\-]+@(?:[A-Za-z0-9](?:[A-Za-z0-9\-]*[A-Za-z0-9])?\.)+[A-Za-z]{2,}(?![A-Za-z0-9\-]))"));
    const QRegularExpressionMatch match = address.match(text);
    if (!match.hasMatch()) return std::nullopt;
    return DetectedRange{int(match.capturedStart()), int(match.capturedLength()),
                         QUrl(QStringLiteral("mailto:") + match.captured())};
}

}  // namespace kuldar
