#include "app/tools/http/ServiceReply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar {

ServiceReply ServiceReply::jsonText(const QByteArray& text, int status) { return raw(status, "application/json", text); }

ServiceReply ServiceReply::json(const QJsonValue& value, int status) {
    // A bare value is written inside an array and taken out again, as Qt writes only documents.
    QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // The number 5 becomes "[5]", and dropping the first and last byte leaves "5". This relies on
    // the compact form, which puts no line breaks or indentation inside the brackets.
    return jsonText(text.mid(1, text.size() - 2), status);
}

ServiceReply ServiceReply::serviceError(int status, const QJsonValue& code, const QJsonValue& message) {
    QJsonObject entry;
    // An undefined value leaves its key out, while a JSON null is written as null.
    if (!code.isUndefined()) entry.insert(QStringLiteral("code"), code);
    if (!message.isUndefined()) entry.insert(QStringLiteral("message"), message);
    return json(QJsonObject{{QStringLiteral("errors"), QJsonArray{entry}}}, status);
}

ServiceReply ServiceReply::raw(int status, const QByteArray& contentType, const QByteArray& body) {
    ServiceReply reply;
    reply.status = status;
    reply.contentType = contentType;
    reply.body = body;
    return reply;
}

ServiceReply ServiceReply::noReply() {
    ServiceReply reply;
    reply.kind = Kind::NoReply;
    return reply;
}

ServiceReply ServiceReply::dropConnection() {
    ServiceReply reply;
    reply.kind = Kind::DropConnection;
    return reply;
}

ServiceReply ServiceReply::inChunks(const QByteArray& contentType, QList<QByteArray> chunks) {
    // The body holds the joined chunks so that its size gives the full length: "ab" and "cde" make
    // a body of 5 bytes. The join has to come before the list is moved away.
    ServiceReply reply = raw(200, contentType, chunks.join());
    reply.kind = Kind::InChunks;
    reply.chunks = std::move(chunks);
    return reply;
}

ServiceReply ServiceReply::withHeader(const QByteArray& name, const QByteArray& value) const {
    ServiceReply reply = *this;
    // Works on a copy, so calls can be chained, and appends, so a repeated name gives two header
    // lines.
    reply.headers.append({name, value});
    return reply;
}

}  // namespace kuldar
