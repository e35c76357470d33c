/*
 * Sorts a store's failed writes into a full disk or an unwritable place, words them for the user,
 * and raises an alert only for the first failure of its kind on a path. noteFailure records cause
 * and path in one process-wide set, and noteSuccess takes the path out again, which rearms the
 * alert. The error handed back carries two marks in its user info, which markedCause and
 * broughtAlert read later.
 */
#include "app/platform/store/StoreWriteFailures.h"

#include "app/platform/Error.h"
#include "app/platform/StringTable.h"
#include "app/platform/store/StoreOpenFailure.h"
#include "link/platform/MainQueue.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <atomic>
#include <mutex>

namespace kuldar {

namespace {

struct Told {
    std::mutex lock;
    StoreWriteFailures::Presenter presenter;
    // Path and cause of every failure told since that store's last successful write.
    QSet<QString> told;
    // Tells whether the set holds anything, so noteSuccess can skip the lock. Written only with
    // the lock held.
    std::atomic<bool> any{false};
};

// A function's static is built on the first call, and C++ makes that safe when several threads
// come at once.
Told& told() {
    static Told shared;
    return shared;
}

// DiskFull on "/a/b" gives "0:/a/b". Paths are compared as spelled, so two spellings of one file
// count as two stores.
QString keyOf(StoreWriteFailures::Cause cause, const QString& path) { return QString::number(int(cause)) + QLatin1Char(':') + path; }

const QString causeKey = QStringLiteral("storeWriteCause");
const QString alertKey = QStringLiteral("storeWriteAlerted");

// Copies the error with the marks added. Its other user info stays, and marks from an earlier pass
// are overwritten.
Error marked(const Error& error, StoreWriteFailures::Cause cause, bool alerted) {
    QVariantMap info = error.userInfo();
    info.insert(causeKey, int(cause));
    info.insert(alertKey, alerted);
    return Error(error.domain(), error.code(), error.message(), error.failureReason(), info);
}

}  // namespace

void StoreWriteFailures::setPresenter(Presenter presenter) {
    const std::lock_guard lock(told().lock);
    told().presenter = std::move(presenter);
}

std::optional<StoreWriteFailures::Cause> StoreWriteFailures::causeOf(const Error& error, const QString& path) {
    switch (StoreOpenFailure::classify(error, path)) {
    case StoreErrorCode::DiskFull:
        return Cause::DiskFull;
    case StoreErrorCode::ReadOnly:
    case StoreErrorCode::NoPermission:
        return Cause::CannotWrite;
    default:
        return std::nullopt;
    }
}

QString StoreWriteFailures::title(Cause cause) {
    return cause == Cause::DiskFull ? localized(QStringLiteral("Disk Full")) : localized(QStringLiteral("Cannot Write"));
}

QString StoreWriteFailures::message(Cause cause, const QString& path, const QString& consequence) {
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    const QString what = cause == Cause::DiskFull
                             ? localized(QStringLiteral("The disk holding %1 is full.")).arg(folder)
                             : localized(QStringLiteral("%1 cannot be written: the disk is read-only or the folder is not yours to write.")).arg(folder);
    const QString remedy = cause == Cause::DiskFull ? localized(QStringLiteral("Make room on it, then try again."))
                                                    : localized(QStringLiteral("Make it writable, then try again."));
    return what + QLatin1Char(' ') + consequence + QLatin1Char(' ') + remedy;
}

// An error without the mark gives none; a marked number other than DiskFull's reads as
// CannotWrite.
std::optional<StoreWriteFailures::Cause> StoreWriteFailures::markedCause(const Error& error) {
    const QVariant cause = error.userInfo().value(causeKey);
    if (!cause.isValid()) return std::nullopt;
    return cause.toInt() == int(Cause::DiskFull) ? Cause::DiskFull : Cause::CannotWrite;
}

bool StoreWriteFailures::broughtAlert(const Error& error) { return error.userInfo().value(alertKey).toBool(); }

QString StoreWriteFailures::notice(Cause cause) {
    return cause == Cause::DiskFull ? localized(QStringLiteral("Not saved: the disk is full."))
                                    : localized(QStringLiteral("Not saved: the disk cannot be written."));
}

Error StoreWriteFailures::noteFailure(const Error& error, const QString& path, const QString& consequence) {
    const std::optional<Cause> cause = causeOf(error, path);
    if (!cause) return error;
    Told& shared = told();
    Presenter presenter;
    {
        const std::lock_guard lock(shared.lock);
        if (shared.told.contains(keyOf(*cause, path))) {
            qWarning("%s (%s)", qUtf8Printable(notice(*cause)), qUtf8Printable(error.message()));
            return marked(error, *cause, false);
        }
        // Counted as told even when no presenter is set, so a presenter set later hears of this
        // cause and path only after a success in between.
        shared.told.insert(keyOf(*cause, path));
        shared.any = true;
        // Copied under the lock and used after it is released, so no other thread waits while the
        // text is made and posted.
        presenter = shared.presenter;
    }
    const QString text = message(*cause, path, consequence);
    qWarning("%s (%s)", qUtf8Printable(text), qUtf8Printable(error.message()));
    const bool shown = presenter && MainQueue::isInstalled();
    if (shown) MainQueue::shared().post([presenter, heading = title(*cause), text] { presenter(heading, text); });
    return marked(error, *cause, shown);
}

void StoreWriteFailures::noteSuccess(const QString& path) {
    Told& shared = told();
    if (!shared.any.load(std::memory_order_relaxed)) return;
    const std::lock_guard lock(shared.lock);
    // A write that went through disproves both causes for this path.
    for (const Cause cause : {Cause::DiskFull, Cause::CannotWrite}) shared.told.remove(keyOf(cause, path));
    // Other stores may still have entries, so the flag follows the set instead of simply being
    // cleared.
    shared.any = !shared.told.isEmpty();
}

}  // namespace kuldar
