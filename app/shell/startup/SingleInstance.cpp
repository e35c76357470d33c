#include "app/shell/startup/SingleInstance.h"

#include "app/platform/PrivateFiles.h"
#include "app/shell/startup/InstanceHandOver.h"
#include "app/shell/startup/InstanceMessage.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace kuldar {

SingleInstance::SingleInstance(InstancePlaces places, Patience patience, QObject* parent)
    : QObject(parent), places_(std::move(places)), patience_(patience) {
    connect(&listener_, &InstanceListener::urlsReceived, this, &SingleInstance::urlsReceived);
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Role SingleInstance::start(const QStringList& urls) {
    PrivateFiles::makeFolder(places_.dataFolder());
    if (const std::optional<Role> role = lockOrHandOver(urls)) return *role;
    // A data folder that takes no lock takes no store either (the stores' check says why), but
    // it still keeps one application: the runtime folder holds its lock.
    const QString refused = places_.lockPath();
    std::optional<InstancePlaces> elsewhere = places_.inRuntimeFolder();
    if (elsewhere) {
        places_ = std::move(*elsewhere);
        if (const std::optional<Role> role = lockOrHandOver(urls)) return *role;
    }
    qWarning("Cannot take the lock %s%s; this start goes on without it", qPrintable(refused),
             elsewhere ? qPrintable(QStringLiteral(" nor %1").arg(places_.lockPath())) : "");
    return run();
}

std::optional<SingleInstance::Role> SingleInstance::lockOrHandOver(const QStringList& urls) {
    lock_ = std::make_unique<QLockFile>(places_.lockPath());
    // Held for the whole run, however long: only a lock whose process is gone is stale.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) return run();
    if (lock_->error() == QLockFile::LockFailedError) return handOver(urls);
    return std::nullopt;
}

SingleInstance::Role SingleInstance::run() {
    const QString socket = places_.socketPath();
    if (socket.isEmpty() || !listener_.listen(socket) || !places_.recordAddress(socket)) {
        qWarning("Cannot listen for later starts at \"%s\" (%s): they say that the application is already running",
                 qPrintable(socket), qPrintable(listener_.errorString()));
    }
    return Role::Running;
}

SingleInstance::Role SingleInstance::handOver(const QStringList& urls) {
    QStringList leftOut;
    const QList<QByteArray> lines = InstanceMessage::encodeInParts(urls, &leftOut);
    for (const QString& url : leftOut) qWarning("Too long to hand to the running application, not opened: %s", qPrintable(url.left(80)));
    const QDeadlineTimer deadline(patience_.total);
    while (true) {
        const std::optional<QString> address = places_.recordedAddress();
        if (address && InstanceHandOver::deliver(*address, lines, deadline) == InstanceHandOver::Delivery::Confirmed)
            return Role::Forwarded;
        // The running instance may have ended meanwhile: then this start is the one.
        if (lock_->tryLock(0)) return run();
        if (deadline.hasExpired()) break;
        pause(std::min(patience_.retryAfter, std::chrono::milliseconds(deadline.remainingTime())));
    }
    qWarning("The running application (lock %s) did not take this start's files and links in time", qPrintable(places_.lockPath()));
    return Role::AlreadyRunning;
}

// Nothing else runs yet: the wait lets the event loop turn rather than block it.
void SingleInstance::pause(std::chrono::milliseconds interval) {
    QEventLoop loop;
    QTimer::singleShot(interval, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace kuldar
