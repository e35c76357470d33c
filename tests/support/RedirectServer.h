#pragma once

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <gtest/gtest.h>

namespace kuldar::test {

// A loopback web server of plain answers for links that redirect: each path answers a status with
// an optional Location, or drops the connection unanswered; any other path is a 404. It keeps the
// request lines and headers it was sent, one request per connection.
class RedirectServer : public QTcpServer {
public:
    struct Answer {
        int status = 200;
        QByteArray location;
        bool drop = false;
    };
    struct Request {
        QByteArray method;
        QByteArray path;
        QByteArray headers;  // as sent, lower-cased
    };

    RedirectServer() {
        EXPECT_TRUE(listen(QHostAddress::LocalHost));
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    // `host` "127.0.0.1" or "localhost" (the same server under another name).
    QUrl url(const QString& path, const QString& host = QStringLiteral("127.0.0.1")) const {
        return QUrl(QStringLiteral("http://%1:%2%3").arg(host).arg(serverPort()).arg(path));
    }
    void redirect(const QByteArray& path, const QUrl& target, int status = 302) { answers[path] = {status, target.toEncoded(), false}; }

    QHash<QByteArray, Answer> answers;
    QList<Request> requests;

private:
    void read(QTcpSocket* socket) {
        QByteArray& buffer = buffers_[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0) return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        requests.append({requestLine.value(0), requestLine.value(1), buffer.left(end).mid(lines.value(0).size()).toLower()});
        buffers_.remove(socket);
        const Answer answer = answers.value(requestLine.value(1), Answer{404, {}, false});
        if (answer.drop) {
            socket->abort();
            return;
        }
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + " Answer\r\n";
        if (!answer.location.isEmpty()) reply += "Location: " + answer.location + "\r\n";
        reply += "Content-Length: 2\r\nConnection: close\r\n\r\n{}";
        socket->write(reply);
        socket->disconnectFromHost();
    }
    QHash<QTcpSocket*, QByteArray> buffers_;
};

}  // namespace kuldar::test
