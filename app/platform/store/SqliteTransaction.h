#pragma once

namespace kuldar {

class SqliteConnection;

// A write transaction for as long as it lives: begun at once with the write lock taken, so that
// two writers wait for each other (up to the driver's busy time-out) instead of one failing
// halfway; rolled back unless commit() was called.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteConnection& connection);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void commit();

private:
    SqliteConnection& connection_;
    bool open_ = true;
};

}  // namespace kuldar
