// The HTTP listener module: QtHttpServer behind HttpListener, so that only the runs that serve
// something load the HTTP server's libraries.
#include "app/tools/http/HttpListener.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QMetaEnum>

namespace kuldar {

namespace {

QByteArray methodName(QHttpServerRequest::Method method) {
    const char* name = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method));
    return name ? QByteArray(name).toUpper() : QByteArray("UNKNOWN");
}

class QtHttpListener : public QAbstractHttpServer, public HttpListener {
public:
    explicit QtHttpListener(Handler handler) : handler_(std::move(handler)) {}

    quint16 listen(quint16 port) override { return QAbstractHttpServer::listen(QHostAddress::LocalHost, port); }
    QList<QTcpServer*> servers() const override { return QAbstractHttpServer::servers(); }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
        handler_({methodName(request.method()), request.url(), request.headers(), request.body()}, socket);
        return true;
    }
    // Every request is handled above.
    void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}

private:
    Handler handler_;
};

}  // namespace

}  // namespace kuldar

extern "C" __attribute__((visibility("default"))) kuldar::HttpListener* kq_http_listener_v1(kuldar::HttpListener::Handler handler) {
    return new kuldar::QtHttpListener(std::move(handler));
}
