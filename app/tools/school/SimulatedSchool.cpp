/*
 * Answers HTTP requests on the loopback interface from the stored state. A request from the
 * listener first meets the faults, which may replace, delay, spoil or drop its reply; otherwise
 * answer() matches the route, reads the body, signs the caller in and runs the handler. Replies go
 * out through send(), which also emits answered. Refusing connections works apart from the faults
 * of single requests, by closing the port itself.
 */
#include "app/tools/school/SimulatedSchool.h"

#include "app/platform/Error.h"
#include "app/tools/http/ServiceReplyWriter.h"
#include "app/tools/school/AccountRoutes.h"
#include "app/tools/school/BrowsingRoutes.h"
#include "app/tools/school/ChallengeRoutes.h"
#include "app/tools/school/ClassRoutes.h"
#include "app/tools/school/ControlRoutes.h"
#include "app/tools/school/ActivityRoutes.h"
#include "app/tools/school/ProgramRoutes.h"
#include "app/tools/school/SchoolBody.h"
#include "app/tools/school/SchoolCall.h"
#include "app/tools/school/SchoolGarbage.h"
#include "app/tools/school/SchoolReplies.h"
#include "app/tools/school/SchoolSeed.h"
#include "app/tools/school/WebPageRoutes.h"
#include "link/platform/MainQueue.h"

#include <QDir>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace kuldar {

SimulatedSchool::SimulatedSchool(const QString& folder, QObject* parent)
    : QObject(parent), store_(std::make_unique<SchoolStore>(QDir(folder).filePath(QStringLiteral("school.sqlite")))) {
    // Only a file without accounts is seeded, so a restart in the same folder keeps its state. The
    // folder must exist: SQLite makes the file, not the directories above it.
    if (store_->isEmpty()) SchoolSeed::load(*store_);
    AccountRoutes::addTo(router_);
    ProgramRoutes::addTo(router_);
    ActivityRoutes::addTo(router_);
    ChallengeRoutes::addTo(router_);
    ClassRoutes::addTo(router_);
    BrowsingRoutes::addTo(router_);
    ControlRoutes::addTo(router_);
    WebPageRoutes::addTo(router_);
}

SimulatedSchool::~SimulatedSchool() = default;

quint16 SimulatedSchool::listen(quint16 port) {
    if (!listener_)
        listener_ = HttpListener::make([this](const HttpListenerRequest& request, QTcpSocket* socket) {
            handleRequest(ServiceRequest::from(request), socket);
        });
    port_ = listener_->listen(port);
    return port_;
}

QString SimulatedSchool::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port_); }

void SimulatedSchool::setRefusing(bool refusing) {
    if (refusing) {
        // Closing a server leaves its accepted connections open, so they are aborted too; a client
        // could otherwise go on over a kept connection.
        for (const QPointer<QTcpSocket>& socket : std::as_const(connections_))
            if (socket) socket->abort();
        connections_.clear();
    }
    if (!listener_) return;
    for (QTcpServer* server : listener_->servers()) {
        // The port is opened again under its old number, so addresses given out earlier still
        // work. A server already listening is left alone.
        if (refusing)
            server->close();
        else if (!server->isListening())
            server->listen(QHostAddress::LocalHost, port_);
    }
}

void SimulatedSchool::addFault(const SchoolFault& fault) {
    if (fault.kind != SchoolFault::Kind::Refuse) {
        faults_.add(fault);
        return;
    }
    // The number tells this refusal from later ones. If one of 1000 ms is followed after 500 ms by
    // another of 1000 ms, the first timer finds 2 instead of its own 1 and leaves the port closed;
    // the second opens it at 1500 ms. Without a delay no timer is set, and the port stays closed
    // until another call opens it.
    const int refusal = ++refusals_;
    setRefusing(true);
    if (fault.delayMs > 0)
        MainQueue::shared().postAfter(std::chrono::milliseconds(fault.delayMs), [self = QPointer(this), refusal] {
            if (self && self->refusals_ == refusal) self->setRefusing(false);
        });
}

void SimulatedSchool::clearFaults() {
    faults_.clear();
    // Makes timers still waiting stale; one of them could otherwise reopen a port closed since by
    // setRefusing().
    ++refusals_;
    setRefusing(false);
}

bool SimulatedSchool::activateAccount(const QString& username) {
    const std::optional<SchoolAccount> account = store_->accountNamed(username);
    if (!account) return false;
    store_->setActive(account->id, true);
    return true;
}

bool SimulatedSchool::disableAccount(const QString& username) {
    const std::optional<SchoolAccount> account = store_->accountNamed(username);
    if (!account) return false;
    store_->setDisabled(account->id, true);
    return true;
}

void SimulatedSchool::handleRequest(const ServiceRequest& parsed, QTcpSocket* socket) {
    // Forgets sockets destroyed since the last request. One connection can carry several requests,
    // so it is added only once.
    connections_.removeAll(nullptr);
    if (!connections_.contains(socket)) connections_.append(socket);
    // The control switches never fail, so that a fault can always be switched off again.
    const std::optional<SchoolFault> fault =
        parsed.path.startsWith(QLatin1String("/school/")) ? std::nullopt : faults_.take(parsed.method, parsed.path);
    if (!fault) {
        send(parsed, answer(parsed), socket);
        return;
    }
    // Failing and dropping skip answer(), so the request leaves the store as it was. Slow and
    // garbage replies run it in full first, and its changes stay.
    switch (fault->kind) {
    case SchoolFault::Kind::FailWithCode:
        send(parsed, SchoolReplies::error(fault->status, fault->code, QStringLiteral("The simulated school was told to fail.")), socket);
        break;
    case SchoolFault::Kind::DropConnection: send(parsed, ServiceReply::dropConnection(), socket); break;
    case SchoolFault::Kind::AnswerSlowly:
        // The request's effect happens now; only its answer waits.
        MainQueue::shared().postAfter(std::chrono::milliseconds(fault->delayMs),
                                      [this, parsed, reply = answer(parsed), socket = QPointer(socket)] {
                                          // The client may be gone after the delay; then nothing
                                          // is sent and answered is not emitted.
                                          if (socket) send(parsed, reply, socket);
                                      });
        break;
    case SchoolFault::Kind::Garbage: send(parsed, SchoolGarbage::spoil(answer(parsed), fault->garbage, fault->status), socket); break;
    // Refusing is the port's, never a request's: one that got among them drops its connection.
    case SchoolFault::Kind::Refuse: send(parsed, ServiceReply::dropConnection(), socket); break;
    }
}

void SimulatedSchool::send(const ServiceRequest& request, ServiceReply reply, QTcpSocket* socket) {
    // Stored records name the school's files by "{{base}}": the address of this run.
    if (reply.contentType == "application/json") reply.body.replace("{{base}}", baseUrl().toUtf8());
    ServiceReplyWriter::write(reply, socket);
    // Status 0 stands for a reply that was no answer, such as a dropped connection.
    emit answered(request.method, request.path, reply.kind == ServiceReply::Kind::Answer ? reply.status : 0);
}

std::optional<ServiceReply> SimulatedSchool::signIn(SchoolCall& call, SchoolRouter::Access access) {
    const QByteArray header = call.request.header("Authorization").value_or(QByteArray());
    if (header.startsWith("Token ")) call.token = QString::fromLatin1(header.mid(6).trimmed());
    if (!call.token.isEmpty()) {
        const auto owner = store_->tokenOwner(call.token);
        // A token counts until the moment it expires, not at it. An unknown or expired one leaves
        // the user unset, which is refused only where the route demands a sign-in.
        if (owner && owner->second > now().toMSecsSinceEpoch()) call.user = store_->account(owner->first);
    }
    if (access == SchoolRouter::Access::SignedIn && !call.user) return SchoolReplies::signInNeeded();
    return std::nullopt;
}

ServiceReply SimulatedSchool::answer(const ServiceRequest& request) {
    // The order decides which error a request gets: size, then path, method, body and last the
    // sign-in. A malformed body is therefore reported even to a caller without a valid token.
    if (request.body.size() > uploadLimit_)
        return SchoolReplies::error(413, 413, QStringLiteral("The upload is larger than the service accepts."));
    const std::optional<SchoolRouter::Match> match = router_.match(request.method, request.path);
    if (!match) return SchoolReplies::notFound();
    if (!match->handler) return SchoolReplies::error(405, 405, QStringLiteral("Method \"%1\" not allowed.").arg(QString::fromLatin1(request.method)));
    SchoolCall call{*this, request, {}, {}, std::nullopt, {}};
    for (const auto& [name, value] : match->segments) call.segments.insert(name, value);
    if (const std::optional<QString> malformed = SchoolBody::read(request, call.fields)) return SchoolReplies::badRequest(*malformed);
    if (std::optional<ServiceReply> refused = signIn(call, match->access)) return *refused;
    try {
        return (*match->handler)(call);
    } catch (const Error& error) {
        // The state file failed (full disk, locked): the service's own failure, never a crash.
        qWarning("The simulated school could not answer %s %s: %s", request.method.constData(), qPrintable(request.path),
                 qPrintable(error.message()));
        return SchoolReplies::error(500, 0, QStringLiteral("The simulated school could not keep its state."));
    }
}

}  // namespace kuldar
