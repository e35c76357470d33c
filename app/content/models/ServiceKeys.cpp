/*
 * Helpers for reading service objects: one turns numeric identifiers into text, the other rejects
 * objects lacking required keys.
 */
#include "app/content/models/ServiceKeys.h"

#include "app/platform/json/JsonMapper.h"

#include <QLocale>

#include <cmath>

namespace kuldar::ServiceKeys {

QJsonValue identifierText(JsonModel&, const QJsonValue& value) {
    // Texts, nulls and other kinds pass through untouched; the number 12 becomes "12".
    if (!value.isDouble()) return value;
    const double number = value.toDouble();
    // 2^63 is the first double out of qint64's range.
    if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 9223372036854775808.0)
        return QString::number(qint64(number));
    // Fractions and numbers too large for qint64 get the shortest text that reads back as the same
    // double, so 0.5 gives "0.5".
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

void requireKeys(const QJsonObject& object, const QString& className, const QStringList& keys) {
    // The first key that is absent or null throws; an empty text counts as present.
    for (const QString& key : keys) {
        const QJsonValue value = object.value(key);
        if (value.isUndefined() || value.isNull())
            throw JsonMapper::error(JsonMapper::WrongKind, className + QStringLiteral(".") + key, QStringLiteral("is missing"));
    }
}

}  // namespace kuldar::ServiceKeys
