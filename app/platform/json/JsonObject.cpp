/*
 * Stores and reads back a model's properties, treating "no value" and "not present" as one state.
 * The setters remove a property when given nothing, and the typed readers return nullopt for it,
 * so a caller sees no difference between a JSON null and a missing key.
 */
#include "app/platform/json/JsonObject.h"

namespace kuldar {

namespace {
// A default-made QVariant is invalid, while a JSON null arrives as a valid but null one; both
// count as no value.
bool isNone(const QVariant& value) { return !value.isValid() || value.isNull(); }
}  // namespace

void JsonObject::setJsonValue(const QString& property, const QVariant& value) {
    if (isNone(value))
        values_.remove(property);
    else
        values_.insert(property, value);
}

void JsonObject::setJsonObjects(const QString& property, const QList<JsonModelPtr>& objects) {
    if (objects.isEmpty())
        objects_.remove(property);
    else
        objects_.insert(property, objects);
}

std::optional<QString> JsonObject::text(const QString& property) const {
    const QVariant value = values_.value(property);
    if (isNone(value)) return std::nullopt;
    return value.toString();
}

// Only a missing value gives nullopt. A present value goes through QVariant's conversion, so the
// text "12" reads as 12 and the text "abc" as 0, not as nullopt.
std::optional<qint64> JsonObject::integer(const QString& property) const {
    const QVariant value = values_.value(property);
    if (isNone(value)) return std::nullopt;
    return value.toLongLong();
}

std::optional<double> JsonObject::number(const QString& property) const {
    const QVariant value = values_.value(property);
    if (isNone(value)) return std::nullopt;
    return value.toDouble();
}

std::optional<QDateTime> JsonObject::date(const QString& property) const {
    const QVariant value = values_.value(property);
    if (isNone(value)) return std::nullopt;
    return value.toDateTime();
}

// An empty optional becomes an invalid QVariant, which makes setJsonValue remove the property.
void JsonObject::setOptional(const QString& property, const std::optional<QString>& value) {
    setJsonValue(property, value ? QVariant(*value) : QVariant());
}

}  // namespace kuldar
