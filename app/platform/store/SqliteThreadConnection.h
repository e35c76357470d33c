#pragma once

#include <QString>

#include <memory>

namespace kuldar {

class SqliteConnection;

// Keeps one SQLite connection per thread and slot (a store's name), made for a key (the file and
// whatever else decides whether an old connection still serves, such as a generation count).
// Connections live until their thread ends or the slot gets a connection for another key.
class SqliteThreadConnection {
public:
    // The calling thread's connection in `slot` if it was made for `key`; otherwise none, and an
    // older connection of the slot is closed.
    static SqliteConnection* current(const QString& slot, const QString& key);
    static SqliteConnection& install(const QString& slot, const QString& key, std::unique_ptr<SqliteConnection> connection);
    // Closes the calling thread's connection in `slot`, if any.
    static void close(const QString& slot);
};

}  // namespace kuldar
