/*
 * Builds canned replies as plain values: the JSON builders each end in raw(), and the remaining
 * ones set a kind that tells how the reply is delivered.
 */
#include "tests/support/content/FakeReply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar::test {

FakeReply FakeReply::jsonText(const QByteArray& text, int status) { return raw(status, "application/json", text); }

FakeReply FakeReply::json(const QJsonValue& value, int status) {
    // A bare value is written inside an array and taken out again, as Qt writes only documents.
    QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // Compact output has no padding, so cutting one byte at each end removes just the brackets:
    // `["a"]` (5 bytes) becomes `"a"` (3).
    return jsonText(text.mid(1, text.size() - 2), status);
}

FakeReply FakeReply::serviceError(int status, const QJsonValue& code, const QJsonValue& message) {
    QJsonObject entry;
    // Only an undefined value leaves its key out; null is still written, as `"code":null`. With
    // both undefined the body is `{"errors":[{}]}`.
    if (!code.isUndefined()) entry.insert(QStringLiteral("code"), code);
    if (!message.isUndefined()) entry.insert(QStringLiteral("message"), message);
    return json(QJsonObject{{QStringLiteral("errors"), QJsonArray{entry}}}, status);
}

FakeReply FakeReply::raw(int status, const QByteArray& contentType, const QByteArray& body) {
    FakeReply reply;
    reply.status = status;
    reply.contentType = contentType;
    reply.body = body;
    return reply;
}

FakeReply FakeReply::noReply() {
    FakeReply reply;
    reply.kind = Kind::NoReply;
    return reply;
}

FakeReply FakeReply::dropConnection() {
    FakeReply reply;
    reply.kind = Kind::DropConnection;
    return reply;
}

FakeReply FakeReply::inChunks(const QByteArray& contentType, QList<QByteArray> chunks) {
    // Join before the move below empties the parameter; the body then holds the whole text that
    // the chunks split.
    FakeReply reply = raw(200, contentType, chunks.join());
    reply.kind = Kind::InChunks;
    reply.chunks = std::move(chunks);
    return reply;
}

FakeReply FakeReply::withHeader(const QByteArray& name, const QByteArray& value) const {
    FakeReply reply = *this;
    // Appends to the copy, so a repeated name gives two entries and the original reply stays
    // reusable.
    reply.headers.append({name, value});
    return reply;
}

}  // namespace kuldar::test
