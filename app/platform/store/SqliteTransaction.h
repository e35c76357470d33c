#pragma once

namespace kuldar {

class SqliteConnection;

// A write transaction for as long as it lives: begun at once with the write lock taken, so that
// two writers wait for each other (up to the driver's busy time-out) instead of one failing
// halfway; rolled back unless commit() was called.
class SqliteTransaction {
public:
    enum class Wait {
        forLock,  // up to the connection's busy time-out
        never,    // another connection's write lock fails it at once with SQLITE_BUSY
    };
    explicit SqliteTransaction(SqliteConnection& connection, Wait wait = Wait::forLock);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void commit();

private:
    SqliteConnection& connection_;
    bool open_ = true;
};

}  // namespace kuldar
