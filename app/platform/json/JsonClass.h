#pragma once

#include "app/platform/json/JsonModel.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace kuldar {

// What a property is read as. A value of another kind reads as none when both are plain values
// (a number for a text); a plain value where an object or a list belongs, or the other way round,
// is the mapper's error.
enum class JsonType {
    Text,
    Integer,     // a whole number (a fraction or one out of range reads as none)
    Number,      // any number, as a double
    Boolean,
    Date,        // a text read with the class's date reader
    TextList,    // an array of texts
    Object,      // an object, made by the property's element decoder
    ObjectList,  // an array of objects, each made by the element decoder
    Raw,         // whatever JSON value is there, held as it came
};

// Makes one fully read model of a nested object (the "element class"); throws the mapper's error.
using JsonDecoder = std::function<JsonModelPtr(const QJsonObject& object)>;
// A property's conversion hook: sees the JSON value before it is read (and the model being
// filled, for hooks that set other properties too) and answers the value to read in its place.
using JsonHook = std::function<QJsonValue(JsonModel& target, const QJsonValue& value)>;

// One entry of a class's key table. An empty key is the property's own name.
struct JsonProperty {
    QString name;
    QString key = {};
    JsonType type = JsonType::Text;
    JsonDecoder element = {};
    JsonHook hook = {};

    QString jsonKey() const { return key.isEmpty() ? name : key; }
};

// How dates of a class are read and written; ISO 8601 when left out.
struct JsonDates {
    std::function<std::optional<QDateTime>(const QString& text)> read = {};
    std::function<QString(const QDateTime& date)> write = {};
};

// A class as the JSON mapper sees it: its name (for errors) and the properties that are read
// from and written to JSON, in the order they are read. Properties left out are never touched.
struct JsonClass {
    QString name;
    QList<JsonProperty> properties;
    JsonDates dates = {};
};

}  // namespace kuldar
