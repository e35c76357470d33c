#pragma once

#include "app/platform/store/StoreSession.h"

#include <QList>

#include <memory>

namespace kuldar {

struct RecordData;

// Reads many rows of a class at once: read one by one, every record, list and linked record
// would cost a statement of its own, and walking a thousand programs with their files and robots
// would take a tenth of a second. Rows some record already stands for are not read again.
class StorePrefetcher {
public:
    // Rows read by one statement.
    static constexpr int batchSize = 64;

    explicit StorePrefetcher(StoreSession& session) : session_(session) {}

    // The data of the rows (those alive, and the others read in batches with the row ids of their
    // lists) and, one step further, of the rows they link and list. The caller keeps them alive
    // for as long as it wants them at hand: the store holds row data only weakly.
    QList<std::shared_ptr<RecordData>> rowsWithNeighbours(StoreSession::Entry& entry, const QList<qint64>& rowIds);

private:
    QList<std::shared_ptr<RecordData>> rows(StoreSession::Entry& entry, const QList<qint64>& rowIds);
    void readLists(StoreSession::Entry& entry, const QList<std::shared_ptr<RecordData>>& rows);
    static QString placeholders();
    static QVariantList batchValues(const QList<qint64>& rowIds, qsizetype from);

    StoreSession& session_;
};

}  // namespace kuldar
