#pragma once

#include "app/tools/http/HttpListener.h"
#include "app/tools/http/ServiceReply.h"
#include "app/tools/http/ServiceRequest.h"
#include "app/tools/school/SchoolFaults.h"
#include "app/tools/school/SchoolRouter.h"
#include "app/tools/school/SchoolStore.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>

#include <functional>
#include <memory>

namespace kuldar {

struct SchoolCall;

// A content and account service of our own on the loopback interface, for trying the
// application without the real one and for end-to-end tests: accounts that sign in, programs
// that are kept, activities, challenges and their answers, classes with assignments, browsing
// content. Its state lives in one SQLite file (SchoolStore), seeded on first use from the seed
// files beside this code (SchoolSeed). Bad requests get the service's error body and status.
// Main thread only; delays go through MainQueue, so tests run them on virtual time.
class SimulatedSchool : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 defaultUploadLimit = 20 * 1024 * 1024;
    static constexpr qint64 defaultTokenLifetimeMs = 24LL * 60 * 60 * 1000;
    // The key the content-pack lookups must carry, as the service's do; the application is
    // configured with it when it runs against the school. No secret: the school is a stand-in.
    static inline const QString contentPackKey = QStringLiteral("simulated-school");

    // Opens (and seeds when new) the state file school.sqlite in `folder`.
    explicit SimulatedSchool(const QString& folder, QObject* parent = nullptr);
    ~SimulatedSchool() override;

    // Listens on 127.0.0.1 only (any free port for 0); answers the port, 0 on failure. Throws
    // Error when the HTTP listener's module is missing.
    quint16 listen(quint16 port = 0);
    // "http://127.0.0.1:<port>/".
    QString baseUrl() const;
    quint16 port() const { return port_; }

    SchoolStore& store() { return *store_; }
    SchoolFaults& faults() { return faults_; }
    const SchoolRouter& router() const { return router_; }
    // Switches a fault on: a refusing one closes the port at once (for its time, or for good),
    // the others wait for their requests.
    void addFault(const SchoolFault& fault);
    // Every fault off, the port open again.
    void clearFaults();
    // Closes the listening socket and the open connections, so that connections are refused, and
    // opens it again.
    void setRefusing(bool refusing);

    // The activation a new account waits for (the control switch of a running school too).
    bool activateAccount(const QString& username);
    // An account whose sign-in and token the school refuses with code 32 from now on.
    bool disableAccount(const QString& username);

    qint64 uploadLimit() const { return uploadLimit_; }
    void setUploadLimit(qint64 bytes) { uploadLimit_ = bytes; }
    qint64 tokenLifetimeMs() const { return tokenLifetimeMs_; }
    void setTokenLifetimeMs(qint64 lifetime) { tokenLifetimeMs_ = lifetime; }
    QDateTime now() const { return clock_(); }
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

    // The answer to one request, faults aside (public for the route tests).
    ServiceReply answer(const ServiceRequest& request);

signals:
    // After a request was answered: its method, path and status.
    void answered(const QByteArray& method, const QString& path, int status);

private:
    void handleRequest(const ServiceRequest& parsed, QTcpSocket* socket);
    void send(const ServiceRequest& request, ServiceReply reply, QTcpSocket* socket);
    std::optional<ServiceReply> signIn(SchoolCall& call, SchoolRouter::Access access);

    std::unique_ptr<SchoolStore> store_;
    QList<QPointer<QTcpSocket>> connections_;  // seen so far, for closing them when refusing
    SchoolRouter router_;
    SchoolFaults faults_;
    quint16 port_ = 0;
    int refusals_ = 0;  // counts refusing faults, so that an earlier one's end leaves a later one be
    qint64 uploadLimit_ = defaultUploadLimit;
    qint64 tokenLifetimeMs_ = defaultTokenLifetimeMs;
    std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTimeUtc(); };
    // From the first listen(); last, so that it and its connections go before what they use.
    std::unique_ptr<HttpListener> listener_;
};

}  // namespace kuldar
