#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>

namespace kuldar {

// What a loopback stand-in for the content service (the scripted one of the tests, the simulated
// school) answers to one request.
struct ServiceReply {
    enum class Kind {
        Answer,          // status, headers and body at once
        NoReply,         // the request is read and never answered; the connection stays open
        DropConnection,  // the connection is closed without an answer
        InChunks,        // status, headers and the first chunk; the server writes the next when asked
    };

    Kind kind = Kind::Answer;
    int status = 200;
    QByteArray contentType = "application/json";
    QList<QPair<QByteArray, QByteArray>> headers;  // beyond Content-Type and Content-Length
    QByteArray body;
    QList<QByteArray> chunks;  // InChunks: the body in the pieces it is written in

    // A JSON body; the text is sent as it stands, malformed or not.
    static ServiceReply jsonText(const QByteArray& text, int status = 200);
    static ServiceReply json(const QJsonValue& value, int status = 200);
    // The service's error body {"errors": [{"code": code, "message": message}]}.
    static ServiceReply serviceError(int status, const QJsonValue& code, const QJsonValue& message);
    static ServiceReply raw(int status, const QByteArray& contentType, const QByteArray& body);
    static ServiceReply noReply();
    static ServiceReply dropConnection();
    static ServiceReply inChunks(const QByteArray& contentType, QList<QByteArray> chunks);
    ServiceReply withHeader(const QByteArray& name, const QByteArray& value) const;
};

}  // namespace kuldar
