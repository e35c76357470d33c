#include "app/drive/sensors/SensorStore.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/SensorSampleBatch.h"
#include "app/drive/sensors/SensorSchema.h"
#include "app/platform/store/SqliteConnection.h"
#include "app/platform/store/SqliteThreadConnection.h"
#include "app/platform/store/StoreFiles.h"
#include "app/platform/store/StoreOpenFailure.h"
#include "app/platform/Error.h"
#include "app/platform/PrivateFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <mutex>
#include <optional>

namespace kuldar {

namespace {

const QString slot = QStringLiteral("sensorData");

struct Location {
    QString path;
    // The path and the generation: a thread's connection serves only the current file.
    QString key;
    bool off = false;
};

struct StoreState {
    std::mutex lock;
    QString directory;
    // Counts the files the store has had.
    quint64 generation = 0;
    bool storageOff = false;
    bool openedInProcess = false;
    // A busy file has been logged and not opened since.
    bool busyLogged = false;
    qint64 compactionThreshold = SensorStore::defaultCompactionThreshold;
    // Kept ready, as every packet asks for it.
    std::optional<Location> location;

    const Location& current() {
        if (!location) {
            if (directory.isEmpty()) directory = SensorStore::defaultDirectory();
            const QString path = QDir(directory).filePath(SensorStore::fileName);
            location = Location{path, path + QLatin1Char('#') + QString::number(generation), storageOff};
        }
        return *location;
    }
};

StoreState& state() {
    static StoreState shared;
    return shared;
}

// Opening and recovering run one at a time, so that one thread moves a damaged file aside once.
std::mutex& openLock() {
    static std::mutex lock;
    return lock;
}

Location currentLocation() {
    StoreState& store = state();
    const std::lock_guard lock(store.lock);
    return store.current();
}

// Under the state's lock: the next file, or the store turned off.
void moveOn(StoreState& store) {
    ++store.generation;
    store.location.reset();
}

bool foreignLockSeen() {
    const std::lock_guard lock(state().lock);
    return state().busyLogged;
}

StoreErrorCode failureOf(const Error& error, const QString& path) {
    if (error.domain() == StoreError::domain) return StoreErrorCode(error.code());
    return StoreOpenFailure::classify(error, path);
}

}  // namespace

QString SensorStore::defaultDirectory() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

void SensorStore::setDirectory(const QString& directory) {
    // Samples waiting belong to the file they were taken for.
    SensorSampleBatch::shared().commit();
    StoreState& store = state();
    const std::lock_guard lock(store.lock);
    store.directory = directory;
    store.storageOff = false;
    store.openedInProcess = false;
    moveOn(store);
}

QString SensorStore::directory() {
    StoreState& store = state();
    const std::lock_guard lock(store.lock);
    store.current();
    return store.directory;
}

QString SensorStore::filePath() { return currentLocation().path; }

void SensorStore::setCompactionThreshold(qint64 bytes) {
    const std::lock_guard lock(state().lock);
    state().compactionThreshold = bytes;
}

bool SensorStore::isStorageOff() { return currentLocation().off; }

SensorStoreHandle SensorStore::open() {
    // Whoever opens the store finds every sample taken before.
    SensorSampleBatch::commitBeforeOpening();
    const Location location = currentLocation();
    if (location.off) return {};
    if (SqliteConnection* connection = SqliteThreadConnection::current(slot, location.key))
        return SensorStoreHandle(connection);
    const std::lock_guard opening(openLock());
    StoreOpenOutcome outcome;
    SensorStoreHandle handle = openLocked(outcome);
    if (handle.isOpen()) busyPassed();
    return handle;
}

StoreOpenOutcome SensorStore::openAtStartUp() {
    {
        const std::lock_guard lock(state().lock);
        state().storageOff = false;
        moveOn(state());
    }
    const std::lock_guard opening(openLock());
    StoreOpenOutcome outcome;
    if (!openLocked(outcome).isOpen()) return outcome;
    // While another program writes the store the start waits for it, rather than later samples
    // waiting on it.
    try {
        SqliteThreadConnection::current(slot, currentLocation().key)->checkWriteLockFree();
        busyPassed();
    } catch (const Error& error) {
        failOpening(outcome.path, failureOf(error, outcome.path), error, outcome);
    }
    return outcome;
}

// Only a store that opened and was found free ends a wait: the start opens the file anew each
// time it looks, and a file that opens while another program still writes it is still busy.
void SensorStore::busyPassed() {
    const std::lock_guard lock(state().lock);
    state().busyLogged = false;
}

// Under the open lock, so that one thread moves a damaged file aside once.
SensorStoreHandle SensorStore::openLocked(StoreOpenOutcome& outcome) {
    Location location = currentLocation();
    outcome.path = location.path;
    if (location.off) {
        outcome.failure = StoreErrorCode::CannotOpen;
        return {};
    }
    try {
        return SensorStoreHandle(&SqliteThreadConnection::install(slot, location.key, connect(location.path)));
    } catch (const Error& error) {
        const StoreErrorCode failure = failureOf(error, location.path);
        if (failure != StoreErrorCode::Corrupt) {
            failOpening(location.path, failure, error, outcome);
            return {};
        }
        reportOpenFailure(location.path, nullptr);
        const std::optional<QString> aside = StoreFiles::moveAside(location.path, QDateTime::currentDateTimeUtc());
        if (!aside) {
            failOpening(location.path, StoreErrorCode::CannotOpen, error, outcome);
            return {};
        }
        qWarning("Sensor store: %s was damaged and was kept as %s; a new one was started (%s)", qPrintable(location.path),
                 qPrintable(*aside), qPrintable(error.message()));
        outcome.movedAsideTo = *aside;
        const std::lock_guard lock(state().lock);
        moveOn(state());
    }
    location = currentLocation();
    try {
        return SensorStoreHandle(&SqliteThreadConnection::install(slot, location.key, connect(location.path)));
    } catch (const Error& error) {
        failOpening(location.path, failureOf(error, location.path), error, outcome);
    }
    return {};
}

void SensorStore::failOpening(const QString& path, StoreErrorCode failure, const Error& error, StoreOpenOutcome& outcome) {
    outcome.failure = failure;
    outcome.detail = error.message();
    SqliteThreadConnection::close(slot);
    const std::lock_guard lock(state().lock);
    if (failure == StoreErrorCode::Busy) {
        // Another program's lock passes: the next open tries again. Logged once while it lasts.
        if (!state().busyLogged)
            qWarning("Sensor store: %s; samples are not recorded until it is free", qPrintable(StoreOpenFailure::describe(failure, path)));
        state().busyLogged = true;
        return;
    }
    reportOpenFailure(path, &error);
    qWarning("Sensor store: cannot open %s (%s), left as it is; sensor data is not recorded in this session",
             qPrintable(StoreOpenFailure::describe(failure, path)), qPrintable(error.message()));
    state().storageOff = true;
    moveOn(state());
}

void SensorStore::closeThreadConnection() { SqliteThreadConnection::close(slot); }

void SensorStore::guarded(const char* what, const std::function<void(SensorStoreHandle&)>& work) {
    SensorStoreHandle store = open();
    if (!store.isOpen()) return;
    try {
        work(store);
    } catch (const Error& error) {
        qWarning("Sensor store: could not %s: %s", what, qPrintable(error.message()));
    }
}

std::unique_ptr<SqliteConnection> SensorStore::connect(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    // Named by what stops it (a read-only disk, a folder of another user), as a file's open is.
    if (!PrivateFiles::makeFolder(folder))
        StoreError::raise(StoreOpenFailure::fileSystemReason(folder), QStringLiteral("Cannot make the folder %1").arg(folder));
    // Owner-only from its creation, with the log files SQLite makes beside it in the same mode.
    PrivateFiles::makeFile(path);
    // A lock this process holds (another thread's commit, a connection closing or reading the log
    // in) passes in moments: the open waits for it as every statement does, or the samples of
    // the moment would be lost. A lock that outlasts the wait is another program's: until the
    // store opens again, opens answer at once (see open()) rather than hold up every packet.
    auto connection = std::make_unique<SqliteConnection>(path, foreignLockSeen() ? 0 : SqliteConnection::defaultBusyTimeoutMs);
    // The header is read first: a file of another kind or a newer schema fails here, unchanged.
    if (const int found = connection->userVersion(); found > SensorSchema::version)
        StoreError::raise(StoreErrorCode::NewerSchema,
                          QStringLiteral("The sensor store was written with schema %1; this version reads schema %2.").arg(found).arg(SensorSchema::version));
    const auto classes = RobotSensorData::allSensorClasses();
    const bool current = SensorSchema::isCurrent(*connection, classes);
    // A commit carries a tenth of a second of packets, which fill whole pages of each kind's
    // table and index: the common page size writes them in fewer log frames. It only takes
    // effect on a new file, before the log is switched on; older files keep their 1 KiB pages.
    connection->exec(QStringLiteral("PRAGMA page_size = 4096"));
    if (!connection->useWriteAheadLog())
        throw Error(QStringLiteral("SensorStore"), 3, QStringLiteral("The sensor store cannot keep a write-ahead log"));
    // Committed samples survive a crash of the application; only a power loss may take the last
    // few, and one sync per packet would cost more than the samples are worth.
    connection->exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    // Folding the log back into the file less often (every 8 MB) saves rewriting the same hot
    // pages over and over.
    connection->exec(QStringLiteral("PRAGMA wal_autocheckpoint = 8000"));
    if (!current) SensorSchema::apply(*connection, classes);
    connection->setBusyTimeout(SqliteConnection::defaultBusyTimeoutMs);
    try {
        compactOnFirstOpen(*connection);
    } catch (const Error& error) {
        // Only space is lost; the store works as it is.
        qWarning("Sensor store: could not compact %s: %s", qPrintable(path), qPrintable(error.message()));
    }
    return connection;
}

void SensorStore::compactOnFirstOpen(SqliteConnection& connection) {
    qint64 threshold = 0;
    {
        const std::lock_guard lock(state().lock);
        if (state().openedInProcess) return;
        state().openedInProcess = true;
        threshold = state().compactionThreshold;
    }
    const qint64 fileSize = QFileInfo(connection.path()).size();
    const qint64 inUse = connection.allocatedBytes() - connection.freeBytes();
    if (fileSize <= threshold || fileSize <= inUse) return;
    connection.exec(QStringLiteral("VACUUM"));
    // The compacted pages are in the log until it is folded back into the file.
    connection.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

void SensorStore::reportOpenFailure(const QString& path, const Error* error) {
    QVariantMap properties;
    if (const auto size = Analytics::word(&PropertyKey::size)) {
        const QFileInfo file(path);
        if (file.exists())
            properties.insert(*size, file.size());
        else if (const auto unknown = Analytics::word(&PropertyValue::unknown))
            properties.insert(*size, *unknown);
    }
    std::optional<Error> reported;
    if (error) reported = *error;
    AnalyticsManager::sharedInstance().trackError(Analytics::word(&ErrorType::sensorDbException), reported, properties);
}

}  // namespace kuldar
