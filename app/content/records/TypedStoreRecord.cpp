/*
 * Turns a record's untyped values into optionals and back: an invalid or null variant reads as
 * none, and none is written as an invalid variant.
 */
#include "app/content/records/TypedStoreRecord.h"

namespace kuldar {

namespace {
bool isNone(const QVariant& value) { return !value.isValid() || value.isNull(); }
}  // namespace

std::optional<QString> TypedStoreRecord::textValue(const QString& name) const {
    const QVariant stored = value(name);
    if (isNone(stored)) return std::nullopt;
    return stored.toString();
}

void TypedStoreRecord::setTextValue(const QString& name, const std::optional<QString>& text) {
    setValue(name, text ? QVariant(*text) : QVariant());
}

std::optional<qint64> TypedStoreRecord::optionalIntegerValue(const QString& name) const {
    const QVariant stored = value(name);
    // Tells a missing number from a stored 0; integerValue() gives 0 for both.
    if (isNone(stored)) return std::nullopt;
    return stored.toLongLong();
}

std::optional<QDateTime> TypedStoreRecord::dateValue(const QString& name) const {
    const QVariant stored = value(name);
    if (isNone(stored)) return std::nullopt;
    return stored.toDateTime();
}

void TypedStoreRecord::setDateValue(const QString& name, const std::optional<QDateTime>& date) {
    setValue(name, date ? QVariant(*date) : QVariant());
}

}  // namespace kuldar
