#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

#include <functional>
#include <memory>

class QTcpServer;
class QTcpSocket;

namespace kuldar {

// One request as the listener read it, before any parsing of ours.
struct HttpListenerRequest {
    QByteArray method;  // upper case: "GET", "POST", ...
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
};

// An HTTP server on the loopback interface for the stand-ins of the content service. It lives in
// a module (kq_http_listener, on QtHttpServer) that is loaded when the first listener is made, so
// that a run without the simulated school never maps the HTTP server's libraries.
//
// The handler gets every request on the main thread and answers it on its socket
// (ServiceReplyWriter), at once or later, or never.
class HttpListener {
public:
    using Handler = std::function<void(const HttpListenerRequest& request, QTcpSocket* socket)>;

    virtual ~HttpListener() = default;

    // Listens on 127.0.0.1 only (any free port for 0); answers the port, 0 on failure.
    virtual quint16 listen(quint16 port) = 0;
    // The listening sockets, to close them and to listen again.
    virtual QList<QTcpServer*> servers() const = 0;

    // A listener from the module. Throws Error when the module is missing or does not load.
    static std::unique_ptr<HttpListener> make(Handler handler);
};

// The module's entry: a new listener, owned by the caller.
using HttpListenerEntry = HttpListener*(HttpListener::Handler handler);
inline constexpr char httpListenerModule[] = "kq_http_listener";
inline constexpr char httpListenerEntry[] = "kq_http_listener_v1";

}  // namespace kuldar
