#pragma once

#include "app/drive/sensors/SensorStoreHandle.h"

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
// A file that cannot be opened (not a database, a newer schema) is reported to analytics
// (`sensorDbException` with its size), removed and made anew: its samples are lost. When even
// the new file cannot be opened (an unwritable folder), that is reported too and the process
// goes on without sensor storage: open() answers a handle that is not open, and every
// operation of the store does nothing.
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
    // Closes the calling thread's connection; the next open() makes a new one.
    static void closeThreadConnection();
    // Runs `work` with an open handle. Does nothing with storage off; a failure of SQLite is
    // logged with `what` the store could not do, and never reaches the caller.
    static void guarded(const char* what, const std::function<void(SensorStoreHandle&)>& work);

private:
    static std::unique_ptr<SqliteConnection> connect(const QString& path);
    static void compactOnFirstOpen(SqliteConnection& connection);
    static void reportOpenFailure(const QString& path, const Error* error);
};

}  // namespace kuldar
