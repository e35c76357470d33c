/*
 * Converts between JSON and models, led by the key table of the model's class. decode() walks the
 * table rather than the object, so keys the table does not name are ignored; a value passes the
 * property's hook, then becomes models in objectsOf() or a QVariant in plainValue(). Nested
 * objects are built by the property's element decoder, while encode() calls itself for them. A
 * plain value of the wrong kind quietly reads as none, but a mismatch between plain and structured
 * throws. The mapper keeps no state of its own.
 */
#include "app/platform/json/JsonMapper.h"

#include "app/platform/StringTable.h"

#include <QJsonArray>
#include <QStringList>

#include <cmath>

namespace kuldar {

namespace {

bool isStructured(const QJsonValue& value) { return value.isArray() || value.isObject(); }

// The words complete the problem texts of the errors below; null and undefined both come out as
// "nothing".
QString describe(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Array: return QStringLiteral("an array");
    case QJsonValue::Object: return QStringLiteral("an object");
    case QJsonValue::String: return QStringLiteral("a text");
    case QJsonValue::Double: return QStringLiteral("a number");
    case QJsonValue::Bool: return QStringLiteral("a boolean");
    default: return QStringLiteral("nothing");
    }
}

// An unreadable date becomes none instead of an error, as with other plain values that do not fit.
std::optional<QDateTime> readIsoDate(const QString& text) {
    QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!date.isValid()) return std::nullopt;
    return date;
}

QVariant wholeNumber(const QJsonValue& value) {
    if (!value.isDouble()) return {};
    const double number = value.toDouble();
    // 2^63 is the first double out of qint64's range.
    if (!std::isfinite(number) || number != std::floor(number) || number < -9223372036854775808.0 || number >= 9223372036854775808.0)
        return {};
    // The checks above must come first, since converting a double outside qint64's range is
    // undefined. 3.0 arrives here and gives 3; 3.5 has already returned none.
    return qlonglong(number);
}

QVariant dateOf(const JsonClass& jsonClass, const QJsonValue& value) {
    if (!value.isString()) return {};
    // A reader supplied by the class replaces the ISO one entirely; there is no second try with
    // ISO when it answers none.
    const std::optional<QDateTime> date = jsonClass.dates.read ? jsonClass.dates.read(value.toString()) : readIsoDate(value.toString());
    return date ? QVariant(*date) : QVariant();
}

QVariant textsOf(const QJsonValue& value, const QString& what) {
    if (!value.isArray()) throw JsonMapper::error(JsonMapper::WrongKind, what, QStringLiteral("holds %1, not a list of texts").arg(describe(value)));
    QStringList texts;
    for (const QJsonValue& element : value.toArray()) {
        // Stricter than a single text property: one element of another kind, null included,
        // rejects the whole list instead of being skipped.
        if (!element.isString()) throw JsonMapper::error(JsonMapper::WrongKind, what, QStringLiteral("holds %1 among its texts").arg(describe(element)));
        texts.append(element.toString());
    }
    return texts;
}

// A plain value of the property's type, or none.
QVariant plainValue(const JsonClass& jsonClass, const JsonProperty& property, const QJsonValue& value, const QString& what) {
    // Raw comes before the null test, so a JSON null is held as a value and not turned into none.
    if (property.type == JsonType::Raw) return QVariant::fromValue(value);
    if (value.isNull() || value.isUndefined()) return {};
    // Must stay ahead of the structure check, which would reject the array a text list consists
    // of.
    if (property.type == JsonType::TextList) return textsOf(value, what);
    if (isStructured(value))
        throw JsonMapper::error(JsonMapper::WrongKind, what, QStringLiteral("holds %1, not a plain value").arg(describe(value)));
    switch (property.type) {
    case JsonType::Text: return value.isString() ? QVariant(value.toString()) : QVariant();
    case JsonType::Integer: return wholeNumber(value);
    case JsonType::Number: return value.isDouble() ? QVariant(value.toDouble()) : QVariant();
    case JsonType::Boolean: return value.isBool() ? QVariant(value.toBool()) : QVariant();
    case JsonType::Date: return dateOf(jsonClass, value);
    // Reached only by the object types, which decode() sends to objectsOf() instead.
    default: return {};
    }
}

QList<JsonModelPtr> objectsOf(const JsonProperty& property, const QJsonValue& value, const QString& what) {
    // Null gives an empty list, which clears the property. As this comes first, a missing element
    // decoder matters only once there is a value to decode.
    if (value.isNull() || value.isUndefined()) return {};
    if (!property.element) throw JsonMapper::error(JsonMapper::WrongKind, what, QStringLiteral("has no element class"));
    if (property.type == JsonType::ObjectList) return JsonMapper::decodeList(value, property.element, what);
    if (!value.isObject()) throw JsonMapper::error(JsonMapper::WrongKind, what, QStringLiteral("holds %1, not an object").arg(describe(value)));
    return {property.element(value.toObject())};
}

bool holdsObjects(JsonType type) { return type == JsonType::Object || type == JsonType::ObjectList; }

// The counterpart of plainValue(). Undefined is the signal for encode() to leave the key out.
QJsonValue encodedValue(const JsonClass& jsonClass, const JsonProperty& property, const QVariant& value) {
    switch (property.type) {
    case JsonType::Text: return value.toString();
    // JSON numbers are written as doubles, which hold every whole number up to 2^53 exactly.
    case JsonType::Integer: return double(value.toLongLong());
    case JsonType::Number: return value.toDouble();
    case JsonType::Boolean: return value.toBool();
    case JsonType::Date: {
        const QDateTime date = value.toDateTime();
        if (!date.isValid()) return QJsonValue::Undefined;
        return jsonClass.dates.write ? jsonClass.dates.write(date) : date.toString(Qt::ISODateWithMs);
    }
    case JsonType::TextList: return QJsonArray::fromStringList(value.toStringList());
    case JsonType::Raw: return value.toJsonValue();
    default: return QJsonValue::Undefined;
    }
}

}  // namespace

// With "Device.tags" and "holds a number among its texts", the reason reads "The reply could not
// be read: Device.tags holds a number among its texts." The problem is therefore passed without
// its full stop.
Error JsonMapper::error(Code code, const QString& what, const QString& problem) {
    return Error(errorDomain, code, unreadableReplyMessage(), QStringLiteral("The reply could not be read: %1 %2.").arg(what, problem));
}

QString JsonMapper::unreadableReplyMessage() {
    return localized(QStringLiteral("The server sent an answer that could not be read. Please try again later."));
}

void JsonMapper::decode(JsonModel& target, const QJsonValue& value) {
    const JsonClass& jsonClass = target.jsonClass();
    if (!value.isObject()) throw error(NotAnObject, jsonClass.name, QStringLiteral("is %1, not an object").arg(describe(value)));
    decode(target, value.toObject());
}

void JsonMapper::decode(JsonModel& target, const QJsonObject& object) {
    const JsonClass& jsonClass = target.jsonClass();
    // A throw part way leaves the earlier properties already set, so the target should be a new
    // model that is dropped on error.
    for (const JsonProperty& property : jsonClass.properties) {
        const QString key = property.jsonKey();
        // A missing key skips the hook as well, and the property keeps what the model had.
        if (!object.contains(key)) continue;
        const QString what = jsonClass.name + QLatin1Char('.') + key;
        // The hook runs before its own property is set. If it also sets a property further down
        // the table, that one is overwritten when its key is present in the object.
        const QJsonValue value = property.hook ? property.hook(target, object.value(key)) : object.value(key);
        if (holdsObjects(property.type))
            target.setJsonObjects(property.name, objectsOf(property, value, what));
        else
            target.setJsonValue(property.name, plainValue(jsonClass, property, value, what));
    }
}

QList<JsonModelPtr> JsonMapper::decodeList(const QJsonValue& value, const JsonDecoder& element, const QString& what) {
    // Null is no list here and throws; objectsOf() has already filtered it out for properties, so
    // this concerns direct callers.
    if (!value.isArray()) throw error(WrongKind, what, QStringLiteral("holds %1, not a list").arg(describe(value)));
    QList<JsonModelPtr> models;
    for (const QJsonValue& entry : value.toArray()) {
        if (!entry.isObject()) throw error(WrongKind, what, QStringLiteral("holds %1 among its objects").arg(describe(entry)));
        models.append(element(entry.toObject()));
    }
    return models;
}

// Nested models are followed without limit, so they must not form a cycle.
QJsonObject JsonMapper::encode(const JsonModel& source) {
    const JsonClass& jsonClass = source.jsonClass();
    QJsonObject object;
    for (const JsonProperty& property : jsonClass.properties) {
        const QString key = property.jsonKey();
        if (property.type == JsonType::Object) {
            const QList<JsonModelPtr> objects = source.jsonObjects(property.name);
            // A missing single object drops its key, whereas a list is written even when empty, as
            // [].
            if (!objects.isEmpty() && objects.first()) object.insert(key, encode(*objects.first()));
        } else if (property.type == JsonType::ObjectList) {
            QJsonArray array;
            for (const JsonModelPtr& element : source.jsonObjects(property.name))
                if (element) array.append(encode(*element));
            object.insert(key, array);
        } else {
            const QVariant value = source.jsonValue(property.name);
            // None is left out rather than written as null, so reading the result back leaves that
            // property untouched instead of clearing it.
            if (!value.isValid() || value.isNull()) continue;
            const QJsonValue encoded = encodedValue(jsonClass, property, value);
            if (!encoded.isUndefined()) object.insert(key, encoded);
        }
    }
    return object;
}

}  // namespace kuldar
