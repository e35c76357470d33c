#include "app/programs/deeplink/DeepLinkPath.h"

#include "app/foundation/util/TrovUrl.h"

#include <QRegularExpression>
#include <QStringList>

namespace kuldar {

namespace {

QString trimmedToDigits(const QString& piece) {
    qsizetype first = 0;
    qsizetype last = piece.size();
    while (first < last && !piece[first].isDigit()) ++first;
    while (last > first && !piece[last - 1].isDigit()) --last;
    return piece.mid(first, last - first);
}

bool isSafeIdentifier(const QString& identifier) {
    static const QRegularExpression safe(QStringLiteral("^[0-9A-Za-z-]+$"));
    return safe.match(identifier).hasMatch();
}

std::optional<DeepLinkPath> refused(QString* refusal, const char* why) {
    if (refusal) *refusal = QString::fromLatin1(why);
    return std::nullopt;
}

}  // namespace

std::optional<DeepLinkPath> DeepLinkPath::parse(const QUrl& url, QString* refusal) {
    // Taken as the link gives it, not resolved: an encoded "/" stays inside its piece.
    const QStringList pieces = url.path(QUrl::FullyEncoded).split(QLatin1Char('/'));
    QString identifier = trimmedToDigits(pieces.last());
    // "i2f-4" keeps "2f" before its "-", trimmed again: the service's identifiers are numbers.
    if (url.scheme() == TrovUrl::applicationScheme) identifier = trimmedToDigits(identifier.section(QLatin1Char('-'), 0, 0));
    if (identifier.isEmpty()) return refused(refusal, "its last piece holds no digit");
    if (!isSafeIdentifier(identifier)) return refused(refusal, "its identifier holds more than letters, digits and \"-\"");
    // Cut where no identifier of the service's reaches, and trimmed again to end on a digit.
    identifier = trimmedToDigits(identifier.left(maximumIdentifierLength));
    if (pieces.size() == 3 && pieces[1] == QLatin1String("remixes")) return DeepLinkPath{Kind::Program, identifier};
    if (pieces.size() == 4 && pieces[1] == QLatin1String("vorins")) return DeepLinkPath{Kind::Activity, identifier};
    return refused(refusal, "its path is neither /remixes/<identifier> nor /vorins/<any>/<identifier>");
}

}  // namespace kuldar
