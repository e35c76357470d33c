#include "app/platform/store/SqliteTransaction.h"

#include "app/platform/store/SqliteConnection.h"
#include "app/platform/Error.h"

namespace kuldar {

SqliteTransaction::SqliteTransaction(SqliteConnection& connection, Wait wait) : connection_(connection) {
    if (wait == Wait::never)
        connection_.beginWriteWithoutWaiting();
    else
        connection_.execPrepared(QStringLiteral("BEGIN IMMEDIATE"));
}

SqliteTransaction::~SqliteTransaction() {
    if (!open_) return;
    try {
        connection_.execPrepared(QStringLiteral("ROLLBACK"));
    } catch (const Error&) {
        // SQLite has already rolled back what a failed statement left; nothing more to undo.
    }
}

void SqliteTransaction::commit() {
    connection_.execPrepared(QStringLiteral("COMMIT"));
    open_ = false;
}

}  // namespace kuldar
