#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>

namespace kuldar::test {

// What the fake content service answers to one request.
struct FakeReply {
    enum class Kind {
        Answer,          // status, headers and body at once
        NoReply,         // the request is read and never answered; the connection stays open
        DropConnection,  // the connection is closed without an answer
        InChunks,        // status, headers and the first chunk; FakeContentService::continueHeld writes the next
    };

    Kind kind = Kind::Answer;
    int status = 200;
    QByteArray contentType = "application/json";
    QList<QPair<QByteArray, QByteArray>> headers;  // beyond Content-Type and Content-Length
    QByteArray body;
    QList<QByteArray> chunks;  // InChunks: the body in the pieces it is written in

    // A JSON body; the text is sent as it stands, malformed or not.
    static FakeReply jsonText(const QByteArray& text, int status = 200);
    static FakeReply json(const QJsonValue& value, int status = 200);
    // The service's error body {"errors": [{"code": code, "message": message}]}.
    static FakeReply serviceError(int status, const QJsonValue& code, const QJsonValue& message);
    static FakeReply raw(int status, const QByteArray& contentType, const QByteArray& body);
    static FakeReply noReply();
    static FakeReply dropConnection();
    static FakeReply inChunks(const QByteArray& contentType, QList<QByteArray> chunks);
    FakeReply withHeader(const QByteArray& name, const QByteArray& value) const;
};

}  // namespace kuldar::test
