#pragma once

#include "app/platform/Error.h"
#include "app/platform/json/JsonClass.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kuldar {

// Reads models from JSON objects and writes them back, by their classes' key tables. A key that is
// missing leaves its property alone; null sets none. What does not fit (an array where an object
// belongs, an element that is no object) throws Error of domain "JsonMapper": the caller rejects
// with it, nothing is half read into a stored record since readers fill new models only.
class JsonMapper {
public:
    static inline const QString errorDomain = QStringLiteral("JsonMapper");
    enum Code { NotAnObject = 1, WrongKind = 2 };

    // Reads every property of `target`'s class from `object`, in the table's order.
    static void decode(JsonModel& target, const QJsonObject& object);
    // The same for any JSON value, which must be an object.
    static void decode(JsonModel& target, const QJsonValue& value);
    // Each element of an array of objects, made by `element`.
    static QList<JsonModelPtr> decodeList(const QJsonValue& value, const JsonDecoder& element, const QString& what);

    // A new T read from `object`: for classes that need nothing more after the mapper.
    template <class T>
    static std::shared_ptr<T> decodeAs(const QJsonObject& object) {
        auto model = std::make_shared<T>();
        decode(*model, object);
        return model;
    }

    // The model under its class's keys; properties without a value are left out.
    static QJsonObject encode(const JsonModel& source);

    // The mapper's error for `what` (a class or a class and a key): the user's words as its
    // message, what did not fit as its failure reason.
    static Error error(Code code, const QString& what, const QString& problem);
    // What the user hears of an answer of the service that is not what it should be.
    static QString unreadableReplyMessage();
};

}  // namespace kuldar
