#include "app/content/records/ContentJsonHooks.h"

#include <QHostAddress>
#include <QUrl>

namespace kuldar::ContentJsonHooks {

// Traffic to this machine never crosses a network, and a service here (the simulated school)
// speaks plain HTTP: its addresses made secure would lead nowhere.
QJsonValue secureAddresses(const QJsonValue& value) {
    if (!value.isString()) return value;
    const QString text = value.toString();
    const QUrl url(text);
    if (url.scheme() == QLatin1String("http") && QHostAddress(url.host()).isLoopback()) return value;
    return QString(text).replace(QLatin1String("http://"), QLatin1String("https://"));
}

QString cutAndTrimmed(const QString& text, qsizetype limit) {
    if (text.size() <= limit) return text.trimmed();
    qsizetype end = limit;
    if (end > 0 && text.at(end - 1).isHighSurrogate()) --end;
    return text.left(end).trimmed();
}

QJsonValue trimmedTextOrNull(const QJsonValue& value) {
    if (!value.isString()) return QJsonValue::Null;
    const QString trimmed = value.toString().trimmed();
    return trimmed.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(trimmed);
}

}  // namespace kuldar::ContentJsonHooks
