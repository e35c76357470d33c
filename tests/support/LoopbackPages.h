/*
 * Answers HTTP requests from a map of path to body, which a test fills through the public field
 * before it loads an address made by url().
 */
#pragma once

#include <QHostAddress>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <gtest/gtest.h>

namespace kuldar::test {

// Serves fixed pages over plain HTTP on the loopback address, one request per connection.
class LoopbackPages : public QTcpServer {
public:
    LoopbackPages() {
        // No port is given, so the system picks a free one and url() reads it back.
        EXPECT_TRUE(listen(QHostAddress::LocalHost));
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QList<QByteArray> requestLine = socket->readLine().split(' ');
                    // "GET /a HTTP/1.1" splits into three parts and part 1, "/a", is the key. An
                    // unlisted path gets the fallback body, still with status 200.
                    const QByteArray body = pages.value(requestLine.value(1), "<html><body>missing</body></html>");
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    // Closes only after the pending reply is written.
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QUrl url(const QString& path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path)); }
    QMap<QByteArray, QByteArray> pages;
};

}  // namespace kuldar::test
