#pragma once

#include "tests/support/content/FakeReply.h"
#include "tests/support/content/RecordedRequest.h"

#include "app/tools/http/HttpListener.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QTcpSocket;

namespace kuldar::test {

// A stand-in for the content and account service on a loopback port. It answers each request,
// in this order, from a scripted reply for its method and path, a handler the test routed there,
// or the fixture folder: "<path>/<METHOD>.json" (or "<path>/<METHOD>@<query>.json" for that exact
// query) is sent as JSON with status 200, "{{base}}" in it replaced by the service's own address
// so that "next" links lead back here. Anything else is a 404. Every request is logged (method,
// path, query, headers, body and multipart parts). Later tests of the content subsystem add
// fixtures and routes.
class FakeContentService : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<FakeReply(const RecordedRequest& request)>;

    // The fixtures the repository ships (tests/support/content/fixtures).
    static QString defaultFixtures();

    explicit FakeContentService(QString fixtureFolder = defaultFixtures(), QObject* parent = nullptr);
    ~FakeContentService() override;

    // Listens on the loopback address (any free port when 0); answers the port, 0 on failure.
    quint16 listen(quint16 port = 0);
    // "http://127.0.0.1:<port>/": the server base address to configure.
    QString baseUrl() const;
    // The version-1 root on it: baseUrl() + "api/v1".
    QString apiRoot() const { return baseUrl() + QStringLiteral("api/v1"); }

    // Until clearScripts, `method` on `path` (a path such as "/api/v1/remixes/") gets `reply`.
    void script(const QByteArray& method, const QString& path, FakeReply reply);
    void route(const QByteArray& method, const QString& path, Handler handler);
    void clearScripts();

    const QList<RecordedRequest>& requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }
    // The requests of one method and path so far.
    int count(const QByteArray& method, const QString& path) const;

    // Writes the next chunk of the oldest reply still held in chunks; false when none is held.
    bool continueHeld();
    // Closes the connections of the held replies, mid-answer.
    void dropHeld();

signals:
    // After a request was logged, before it is answered.
    void received(const QByteArray& method, const QString& path);

private:
    struct Held {
        QPointer<QTcpSocket> socket;
        QList<QByteArray> chunks;
    };

    void handleRequest(const HttpListenerRequest& request, QTcpSocket* socket);
    FakeReply replyTo(const RecordedRequest& request) const;
    FakeReply fixtureFor(const RecordedRequest& request) const;
    void answer(const FakeReply& reply, QTcpSocket* socket);

    QString fixtureFolder_;
    quint16 port_ = 0;
    QHash<QString, Handler> handlers_;  // by "METHOD path"
    QList<RecordedRequest> requests_;
    QList<Held> held_;
    // Last, so that it and its connections go before what they use.
    std::unique_ptr<HttpListener> listener_;
};

}  // namespace kuldar::test
