#include "app/account/clever/CleverRedirect.h"

#include <QStringList>

namespace kuldar {

namespace {
bool isOnHost(const QString& host, const QString& domain) {
    if (domain.isEmpty()) return false;
    return host.compare(domain, Qt::CaseInsensitive) == 0 || host.endsWith(QLatin1Char('.') + domain, Qt::CaseInsensitive);
}

// An address that names its scheme's default port is at the same place as one that does not.
int portOf(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           portOf(a) == portOf(b);
}

// The address's path below the Clever address's, or none when it is not below it.
std::optional<QString> pathBelow(const QUrl& address, const QUrl& cleverUrl) {
    QString base = cleverUrl.path(QUrl::FullyEncoded);
    if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    const QString path = address.path(QUrl::FullyEncoded);
    if (!path.startsWith(base)) return std::nullopt;
    return path.mid(base.size());
}
}  // namespace

CleverRedirect CleverRedirect::classify(const QUrl& address, const QUrl& cleverUrl, const QString& familyHost) {
    if (isOnHost(address.host(), familyHost)) return {Kind::FamilyAccount, {}, {}};
    if (!cleverUrl.isValid() || cleverUrl.host().isEmpty() || !sameOrigin(address, cleverUrl)) return {};
    const std::optional<QString> below = pathBelow(address, cleverUrl);
    if (!below) return {};
    const QStringList parts = below->split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() < 2) return {Kind::Incomplete, {}, {}};
    return {Kind::SignIn, QUrl::fromPercentEncoding(parts.first().toUtf8()), QUrl::fromPercentEncoding(parts.last().toUtf8())};
}

}  // namespace kuldar
