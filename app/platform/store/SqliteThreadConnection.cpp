/*
 * Holds SQLite connections in a thread-local map from slot to key and connection, so a thread
 * reaches only its own and needs no lock. When current() answers nullptr the slot is empty for
 * that key, and install() can fill it, taking ownership.
 */
#include "app/platform/store/SqliteThreadConnection.h"

#include "app/platform/store/SqliteConnection.h"

#include <map>

namespace kuldar {

namespace {

struct Entry {
    QString key;
    std::unique_ptr<SqliteConnection> connection;
};

// Destroyed when its thread ends, closing the thread's connections there, as Qt requires.
thread_local std::map<QString, Entry> connections;

}  // namespace

SqliteConnection* SqliteThreadConnection::current(const QString& slot, const QString& key) {
    const auto found = connections.find(slot);
    if (found == connections.end()) return nullptr;
    if (found->second.key == key) return found->second.connection.get();
    connections.erase(found);
    return nullptr;
}

SqliteConnection& SqliteThreadConnection::install(const QString& slot, const QString& key,
                                                  std::unique_ptr<SqliteConnection> connection) {
    // Reuses the slot's entry or makes one; an old connection is closed before the new one moves
    // in. `connection` must not be null, as it is dereferenced below.
    Entry& entry = connections[slot];
    entry.connection.reset();
    entry.key = key;
    entry.connection = std::move(connection);
    return *entry.connection;
}

void SqliteThreadConnection::close(const QString& slot) { connections.erase(slot); }

}  // namespace kuldar
