#include "app/content/records/ContentJsonHooks.h"

namespace kuldar::ContentJsonHooks {

QJsonValue secureAddresses(const QJsonValue& value) {
    if (!value.isString()) return value;
    return value.toString().replace(QLatin1String("http://"), QLatin1String("https://"));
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
