#include "app/drive/sensors/SensorStore.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/SensorSchema.h"
#include "app/platform/store/SqliteConnection.h"
#include "app/platform/store/SqliteThreadConnection.h"
#include "app/platform/Error.h"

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

// Opening and recovering run one at a time, so that one thread removes a bad file once.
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

void removeFiles(const QString& path) {
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) QFile::remove(path + suffix);
}

}  // namespace

QString SensorStore::defaultDirectory() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

void SensorStore::setDirectory(const QString& directory) {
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
    Location location = currentLocation();
    if (location.off) return {};
    if (SqliteConnection* connection = SqliteThreadConnection::current(slot, location.key))
        return SensorStoreHandle(connection);

    const std::lock_guard opening(openLock());
    location = currentLocation();
    if (location.off) return {};
    try {
        return SensorStoreHandle(&SqliteThreadConnection::install(slot, location.key, connect(location.path)));
    } catch (const Error&) {
        reportOpenFailure(location.path, nullptr);
    }
    // The samples are lost, but a working store is worth more than a file no one can read.
    removeFiles(location.path);
    {
        const std::lock_guard lock(state().lock);
        moveOn(state());
    }
    location = currentLocation();
    try {
        return SensorStoreHandle(&SqliteThreadConnection::install(slot, location.key, connect(location.path)));
    } catch (const Error& error) {
        reportOpenFailure(location.path, &error);
        qWarning("Sensor store: cannot open %s (%s); sensor data is not recorded in this session",
                 qPrintable(location.path), qPrintable(error.message()));
        const std::lock_guard lock(state().lock);
        state().storageOff = true;
        moveOn(state());
    }
    SqliteThreadConnection::close(slot);
    return {};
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
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("SensorStore"), 2, QStringLiteral("Cannot make the folder %1").arg(folder));
    auto connection = std::make_unique<SqliteConnection>(path);
    // Every packet touches a page of each kind's table and index: small pages keep what a
    // commit writes small. It only takes effect on a new file, before the log is switched on.
    connection->exec(QStringLiteral("PRAGMA page_size = 1024"));
    const QString mode = connection->scalar(QStringLiteral("PRAGMA journal_mode = WAL")).toString();
    if (mode.compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0)
        throw Error(QStringLiteral("SensorStore"), 3, QStringLiteral("The sensor store cannot keep a write-ahead log"));
    // Committed samples survive a crash of the application; only a power loss may take the last
    // few, and one sync per packet would cost more than the samples are worth.
    connection->exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    // Folding the log back into the file less often (every 8 MB) saves rewriting the same hot
    // pages over and over.
    connection->exec(QStringLiteral("PRAGMA wal_autocheckpoint = 8000"));
    compactOnFirstOpen(*connection);
    SensorSchema::apply(*connection, RobotSensorData::allSensorClasses());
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
