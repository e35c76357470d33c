/*
 * Spoils a finished reply in one of three ways: JSON cut short, JSON whose values have changed
 * type, or an HTML page in its place. Type changes keep the outermost container and alter only its
 * direct members, each through the same one-level conversion. Nothing is random, so the same reply
 * is spoilt the same way each time.
 */
#include "app/tools/school/SchoolGarbage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar::SchoolGarbage {

namespace {

// Only the value itself changes type; what an array or object holds keeps its own types. The
// string "abc" becomes 3, its length, and the number 5 becomes "5".
QJsonValue otherType(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::String: return double(value.toString().size());
    case QJsonValue::Double: return QString::number(value.toDouble());
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
    // Indexes become the keys: [7, 8] turns into {"0": 7, "1": 8}.
    case QJsonValue::Array: {
        QJsonObject object;
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) object.insert(QString::number(i), array.at(i));
        return object;
    }
    // The keys are lost: {"a": 1} turns into [1].
    case QJsonValue::Object: {
        QJsonArray values;
        const QJsonObject object = value.toObject();
        for (auto member = object.begin(); member != object.end(); ++member) values.append(member.value());
        return values;
    }
    // A null becomes the text "null", so even it changes type.
    default: return QStringLiteral("null");
    }
}

// The 502 is only text in the page; the HTTP status sent with it is chosen in spoil().
const char* const proxyPage =
    "<!DOCTYPE html>\n<html><head><title>502 Bad Gateway</title></head>\n"
    "<body><h1>Bad Gateway</h1><p>The proxy server received an invalid response from an upstream server.</p></body></html>\n";

}  // namespace

// The outer object or array stays what it was, so that a reader gets past its first look and
// meets the wrong types in the fields it reads.
QJsonValue wrongTypes(const QJsonValue& value) {
    if (value.isObject()) {
        QJsonObject spoilt;
        const QJsonObject object = value.toObject();
        for (auto member = object.begin(); member != object.end(); ++member) spoilt.insert(member.key(), otherType(member.value()));
        return spoilt;
    }
    if (value.isArray()) {
        QJsonArray spoilt;
        for (const QJsonValue& element : value.toArray()) spoilt.append(otherType(element));
        return spoilt;
    }
    // A bare value has no outer container to keep, so it is converted itself.
    return otherType(value);
}

ServiceReply spoil(const ServiceReply& reply, SchoolFault::Garbage garbage, int status) {
    ServiceReply spoilt = reply;
    // Whatever kind of reply the route gave, garbage goes out as an ordinary answer.
    spoilt.kind = ServiceReply::Kind::Answer;
    // 0 keeps the status the route chose.
    if (status != 0) spoilt.status = status;
    switch (garbage) {
    case SchoolFault::Garbage::TruncatedJson:
        // The type claims JSON whatever the route sent, so that a client tries to parse the cut
        // body. Of 10 bytes the first 5 remain; a body of 0 or 1 byte is replaced by a fixed
        // fragment.
        spoilt.contentType = "application/json";
        // At least the opening of a value, so that the body is never whole by accident.
        spoilt.body = reply.body.size() > 1 ? reply.body.left(reply.body.size() / 2) : QByteArray("{\"res");
        break;
    case SchoolFault::Garbage::WrongTypes: {
        // A body that is no JSON gives a null document, whose object is empty, so the client
        // receives {}.
        const QJsonDocument document = QJsonDocument::fromJson(reply.body);
        const QJsonValue value = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
        // The reply is built anew, so only the status set above carries over from the copy.
        spoilt = ServiceReply::json(wrongTypes(value), spoilt.status);
        break;
    }
    case SchoolFault::Garbage::Html: spoilt = ServiceReply::raw(spoilt.status, "text/html; charset=utf-8", proxyPage); break;
    }
    return spoilt;
}

}  // namespace kuldar::SchoolGarbage
