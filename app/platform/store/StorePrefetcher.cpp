/*
 * Loads the data of many rows with few statements, together with the rows they point to. Ids are
 * split into those with data still alive in the session and those to read; the latter go through
 * fixed-size SELECT batches and get their list ids by a second kind of batch. Links and lists are
 * then followed by running the same step on the target classes, one level deep. What is read is
 * adopted by the session, and the returned pointers are what keeps it at hand.
 */
#include "app/platform/store/StorePrefetcher.h"

#include "app/platform/store/RecordData.h"
#include "app/platform/store/SqliteConnection.h"

#include <QSet>
#include <QSqlQuery>

namespace kuldar {

// A batch is always batchSize ids long (row id 0 is never used), so each statement is prepared once.
QString StorePrefetcher::placeholders() {
    QStringList marks;
    for (int i = 0; i < batchSize; ++i) marks.append(QStringLiteral("?"));
    return marks.join(QStringLiteral(", "));
}

// Fills the places past the end with 0, which matches no row. With 70 ids, the batch from 0 holds
// 64 of them and the batch from 64 holds the last 6 and 58 zeros.
QVariantList StorePrefetcher::batchValues(const QList<qint64>& rowIds, qsizetype from) {
    QVariantList values;
    for (qsizetype i = from; i < from + batchSize; ++i) values.append(i < rowIds.size() ? qlonglong(rowIds[i]) : qlonglong(0));
    return values;
}

QList<std::shared_ptr<RecordData>> StorePrefetcher::rowsWithNeighbours(StoreSession::Entry& entry, const QList<qint64>& rowIds) {
    QList<std::shared_ptr<RecordData>> found = rows(entry, rowIds);
    // found grows below, also with rows of the same class when it links to itself. Fixing the
    // count first keeps the walk to the requested rows.
    const qsizetype own = found.size();
    for (const RecordProperty& property : entry.table.recordClass()->schema.properties) {
        if (property.kind == RecordPropertyKind::Value) continue;
        QList<qint64> targets;
        QSet<qint64> seen;
        for (qsizetype i = 0; i < own; ++i) {
            const QList<qint64> ids = property.kind == RecordPropertyKind::Link ? QList<qint64>{found[i]->linkIds.value(property.name)}
                                                                                 : found[i]->listIds.value(property.name);
            // A missing link reads as id 0 and is skipped. seen drops a target shared by several
            // rows, so it is requested once per property.
            for (qint64 id : ids)
                if (id && !seen.contains(id)) {
                    seen.insert(id);
                    targets.append(id);
                }
        }
        if (!targets.isEmpty()) found.append(rows(session_.entry(property.objectClassName), targets));
    }
    return found;
}

QList<std::shared_ptr<RecordData>> StorePrefetcher::rows(StoreSession::Entry& entry, const QList<qint64>& rowIds) {
    // The result is not in the order of rowIds: rows already alive come first, then those read, in
    // the order SQLite returns them. An id without a row is simply absent.
    QList<std::shared_ptr<RecordData>> found;
    QList<qint64> missing;
    for (qint64 rowId : rowIds) {
        if (std::shared_ptr<RecordData> alive = StoreSession::liveData(entry, rowId))
            found.append(std::move(alive));
        else
            missing.append(rowId);
    }
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE \"_id\" IN (%3)").arg(entry.table.selectList(), entry.table.table(), placeholders());
    QList<std::shared_ptr<RecordData>> read;
    for (qsizetype from = 0; from < missing.size(); from += batchSize) {
        QSqlQuery& query = session_.connection().execPrepared(sql, batchValues(missing, from));
        while (query.next()) read.append(session_.adoptRow(entry, query));
        // Resets the statement, so that no read stays open on the database once the batch is done.
        query.finish();
    }
    readLists(entry, read);
    found.append(read);
    return found;
}

// Each row's list ids, so that its lists cost no statement of their own when first read.
void StorePrefetcher::readLists(StoreSession::Entry& entry, const QList<std::shared_ptr<RecordData>>& rows) {
    for (const RecordProperty* list : entry.table.properties(RecordPropertyKind::List)) {
        const QString sql = QStringLiteral("SELECT \"owner\", \"target\" FROM %1 WHERE \"owner\" IN (%2) ORDER BY \"owner\", \"position\"")
                                .arg(entry.table.listTable(*list), placeholders());
        QList<qint64> owners;
        // Lists whose ids are already known are left alone, here and when the results are stored.
        for (const std::shared_ptr<RecordData>& row : rows)
            if (!row->listIds.contains(list->name)) owners.append(row->rowId);
        QHash<qint64, QList<qint64>> targets;
        for (qsizetype from = 0; from < owners.size(); from += batchSize) {
            // An owner's rows all come from the one batch that holds its id, and the sort by
            // position puts its targets in list order.
            QSqlQuery& query = session_.connection().execPrepared(sql, batchValues(owners, from));
            while (query.next()) targets[query.value(0).toLongLong()].append(query.value(1).toLongLong());
            query.finish();
        }
        // An owner without list rows gets an empty list, which marks the list as known and not as
        // still to be read.
        for (const std::shared_ptr<RecordData>& row : rows)
            if (!row->listIds.contains(list->name)) row->listIds.insert(list->name, targets.value(row->rowId));
    }
}

}  // namespace kuldar
