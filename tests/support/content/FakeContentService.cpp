/*
 * Serves scripted and file-based replies over HTTP and keeps a record of each request. A request
 * is recorded, announced by a signal, then answered by the handler for its method and path, or
 * else by a fixture file, or else with 404. Replies in chunks stay in held_ after their first
 * write, until a test continues or drops them.
 */
#include "tests/support/content/FakeContentService.h"

#include "app/tools/http/ServiceReplyWriter.h"

#include <QDir>
#include <QFile>
#include <QTcpSocket>

namespace kuldar::test {

namespace {

// The query is not part of the key, so one handler serves all pages of a list; a trailing slash
// does count.
QString keyOf(const QByteArray& method, const QString& path) { return QString::fromLatin1(method.toUpper()) + QLatin1Char(' ') + path; }

}  // namespace

QString FakeContentService::defaultFixtures() { return QStringLiteral(KQ_CONTENT_FIXTURES); }

FakeContentService::FakeContentService(QString fixtureFolder, QObject* parent)
    : QObject(parent),
      fixtureFolder_(std::move(fixtureFolder)),
      listener_(HttpListener::make([this](const HttpListenerRequest& request, QTcpSocket* socket) { handleRequest(request, socket); })) {}

FakeContentService::~FakeContentService() = default;

quint16 FakeContentService::listen(quint16 port) {
    // baseUrl() is built from port_, so it is meaningful only after this call.
    port_ = listener_->listen(port);
    return port_;
}

QString FakeContentService::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port_); }

void FakeContentService::script(const QByteArray& method, const QString& path, FakeReply reply) {
    route(method, path, [reply](const RecordedRequest&) { return reply; });
}

void FakeContentService::route(const QByteArray& method, const QString& path, Handler handler) {
    handlers_.insert(keyOf(method, path), std::move(handler));
}

// Also removes routes other objects registered, which is why FakeAccounts has reroute().
void FakeContentService::clearScripts() { handlers_.clear(); }

int FakeContentService::count(const QByteArray& method, const QString& path) const {
    return int(std::count_if(requests_.begin(), requests_.end(),
                             [&](const RecordedRequest& request) { return request.method == method && request.path == path; }));
}

void FakeContentService::handleRequest(const HttpListenerRequest& request, QTcpSocket* socket) {
    // Recording comes first, so slots and handlers already find the request in requests_.
    requests_.append(RecordedRequest::from(request));
    emit received(requests_.last().method, requests_.last().path);
    answer(replyTo(requests_.last()), socket);
}

FakeReply FakeContentService::replyTo(const RecordedRequest& request) const {
    const auto handler = handlers_.constFind(keyOf(request.method, request.path));
    if (handler != handlers_.constEnd()) return (*handler)(request);
    return fixtureFor(request);
}

FakeReply FakeContentService::fixtureFor(const RecordedRequest& request) const {
    const FakeReply missing = FakeReply::jsonText(R"({"detail": "Not found."})", 404);
    // Only paths inside the fixture folder: the program serves it to whoever asks on loopback.
    const QString relative = QDir::cleanPath(request.path).remove(0, 1);
    // An empty folder name would make QDir use the current directory.
    if (relative.split(QLatin1Char('/')).contains(QStringLiteral("..")) || fixtureFolder_.isEmpty()) return missing;
    const QDir folder(QDir(fixtureFolder_).filePath(relative));
    QStringList candidates{QString::fromLatin1(request.method) + QStringLiteral(".json")};
    const QString query = request.query.toString(QUrl::FullyEncoded);
    // The more specific file is tried first: "?page=2" looks for GET@page=2.json, then GET.json.
    if (!query.isEmpty()) candidates.prepend(QString::fromLatin1(request.method) + QLatin1Char('@') + query + QStringLiteral(".json"));
    for (const QString& name : candidates) {
        // A query may contain a slash, which would make the name point into another folder.
        if (name.contains(QLatin1Char('/'))) continue;
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        QByteArray text = file.readAll();
        QString base = baseUrl();
        // Drops the final slash, so "{{base}}/a.png" does not get two.
        base.chop(1);
        text.replace("{{base}}", base.toUtf8());
        return FakeReply::jsonText(text);
    }
    return missing;
}

void FakeContentService::answer(const FakeReply& reply, QTcpSocket* socket) {
    ServiceReplyWriter::write(reply, socket);
    if (reply.kind == FakeReply::Kind::InChunks) held_.append({socket, reply.chunks.mid(1)});
}

// Sends one chunk of the oldest held reply. With two chunks waiting, two calls return true; the
// third removes the emptied entry and, if no other reply is held, returns false.
bool FakeContentService::continueHeld() {
    while (!held_.isEmpty() && (!held_.first().socket || held_.first().chunks.isEmpty())) held_.removeFirst();
    if (held_.isEmpty()) return false;
    Held& held = held_.first();
    held.socket->write(held.chunks.takeFirst());
    return true;
}

void FakeContentService::dropHeld() {
    for (const Held& held : std::as_const(held_))
        if (held.socket) held.socket->abort();
    held_.clear();
}

}  // namespace kuldar::test
