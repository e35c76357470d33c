/*
 * Turns the user's configuration file into an optional endpoint for analytics posts.
 * loadFromUserFolder() finds and reads the file, parse() walks its lines, and endpointFrom()
 * accepts or refuses the address. A bad line travels as an Error from the helpers through parse()
 * and ends in loadFromUserFolder() as a warning and an empty configuration.
 */
#include "app/analytics/AnalyticsConfiguration.h"

#include "app/platform/Error.h"

#include <QFile>
#include <QHostAddress>
#include <QStandardPaths>

namespace kuldar {

namespace {

Error lineError(int lineNumber, const QString& problem) {
    return Error(QStringLiteral("AnalyticsConfiguration"), lineNumber,
                 QStringLiteral("analytics configuration: line %1 %2").arg(QString::number(lineNumber), problem));
}

bool isLocalHost(const QString& host) {
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
    // QHostAddress reads literal addresses only and looks up no names, so any other host name
    // gives a null address and counts as remote.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QUrl endpointFrom(const QString& value, int lineNumber) {
    const QUrl url(value, QUrl::StrictMode);
    const bool secure = url.scheme() == QStringLiteral("https");
    const bool local = url.scheme() == QStringLiteral("http") && isLocalHost(url.host());
    if (!url.isValid() || url.host().isEmpty() || !(secure || local))
        throw lineError(lineNumber, QStringLiteral("needs an https address"));
    return url;
}

}  // namespace

AnalyticsConfiguration AnalyticsConfiguration::parse(const QString& text) {
    AnalyticsConfiguration configuration;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int index = 0; index < lines.size(); ++index) {
        // Trimming also removes the carriage return that a file with Windows line ends leaves on
        // each line.
        const QString line = lines[index].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        // Only the first "=" splits the line: in "endpoint = a=b" it is at index 9, so the key is
        // "endpoint" and the value "a=b".
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0 || line.left(equals).trimmed() != QStringLiteral("endpoint"))
            throw lineError(index + 1, QStringLiteral("is not a known \"key = value\""));
        // A later endpoint line replaces an earlier one, but each must pass the check.
        configuration.endpoint = endpointFrom(line.mid(equals + 1).trimmed(), index + 1);
    }
    return configuration;
}

AnalyticsConfiguration AnalyticsConfiguration::loadFromUserFolder() {
    const QString path = QStandardPaths::locate(QStandardPaths::AppConfigLocation, fileName);
    if (path.isEmpty()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("The analytics configuration %s cannot be read; events stay in the local log.", qPrintable(path));
        return {};
    }
    try {
        return parse(QString::fromUtf8(file.readAll()));
    } catch (const Error& error) {
        qWarning("%s; events stay in the local log.", qPrintable(error.message()));
        return {};
    }
}

}  // namespace kuldar
