#pragma once

#include "app/drive/sensors/SensorStoreHandle.h"
#include "app/platform/store/StoreOpenOutcome.h"

#include <QString>

#include <functional>
#include <memory>

namespace kuldar {

class Error;
class SqliteConnection;

// Opens the sensor store: the SQLite file "sensorData.sqlite" in the application's data folder,
// in write-ahead-log mode, with one connection per thread kept for that thread's later calls.
// The first open in a process compacts a file larger than 50 MiB with free pages in it.
//
// Opening takes no write lock unless the file's schema is out of date. A file SQLite calls
// damaged is reported to analytics (`sensorDbException` with its size), kept beside under a
// time-stamped name (StoreFiles::moveAside) with a log line, and made anew. A file that is busy
// (another program holds its lock) is tried again at the next open; one that cannot be opened
// for another reason (a read-only or full disk, no permission, a newer schema) is left as it is,
// reported and logged once, and the process goes on without sensor storage: open() answers a
// handle that is not open, and every operation of the store does nothing. The start-up opens it
// once on the main thread (openAtStartUp) to tell the user what stands in the way.
class SensorStore {
public:
    static inline const QString fileName = QStringLiteral("sensorData.sqlite");
    static constexpr qint64 defaultCompactionThreshold = 52'428'800;

    // The folder of the object database's default files: the application's data folder.
    static QString defaultDirectory();
    // Tests keep the store in a folder of their own. Changing the folder also forgets that the
    // store was opened (and storage turned off) in this process; connections to the old file are
    // closed as their threads next open the store.
    static void setDirectory(const QString& directory);
    static QString directory();
    static QString filePath();
    static void setCompactionThreshold(qint64 bytes);
    static bool isStorageOff();

    // A handle for the calling thread (see above).
    static SensorStoreHandle open();
    // One try on the calling thread, with storage turned back on first: how it ended.
    static StoreOpenOutcome openAtStartUp();
    // Closes the calling thread's connection; the next open() makes a new one.
    static void closeThreadConnection();
    // Runs `work` with an open handle. Does nothing with storage off; a failure of SQLite is
    // logged with `what` the store could not do, and never reaches the caller.
    static void guarded(const char* what, const std::function<void(SensorStoreHandle&)>& work);

private:
    static SensorStoreHandle openLocked(StoreOpenOutcome& outcome);
    static void failOpening(const QString& path, StoreErrorCode failure, const Error& error, StoreOpenOutcome& outcome);
    static void busyPassed();
    static std::unique_ptr<SqliteConnection> connect(const QString& path);
    static void compactOnFirstOpen(SqliteConnection& connection);
    static void reportOpenFailure(const QString& path, const Error* error);
};

}  // namespace kuldar
