/*
 * Answers the records a query finds, running its SQL only when an answer is needed. A query is not
 * changed once results hold it: where and sorted copy it, alter the copy and return new results.
 * Counting, indexing and rowIds go through rows(), which keeps the row ids it found until the
 * session's generation moves. Copies of one results object share that cache, and at() turns an id
 * into a record through the session.
 */
#include "app/platform/store/StoreResults.h"

#include "app/platform/store/ObjectStore.h"
#include "app/platform/store/RecordData.h"
#include "app/platform/store/StoreError.h"
#include "app/platform/store/StorePredicate.h"
#include "app/platform/store/StorePrefetcher.h"
#include "app/platform/store/StoreSession.h"

namespace kuldar {

StoreResults::StoreResults(std::shared_ptr<const Query> query) : query_(std::move(query)) {}

qsizetype StoreResults::count() const { return rows().size(); }

// Whoever walks results usually walks on: a row not read yet is read with those after it (and
// what they link and list) in one batch.
RecordPtr StoreResults::at(qsizetype index) const {
    const QList<qint64>& found = rows();
    if (index < 0 || index >= found.size()) return nullptr;
    StoreSession& session = query_->store->session();
    StoreSession::Entry& entry = session.entry(query_->className);
    // The session holds row data weakly, so readAhead is what keeps a batch alive until the rows
    // are read again. Index 10 passes on the ids from the 11th, at most batchSize of them.
    if (!StoreSession::liveData(entry, found[index]))
        found_->readAhead.append(StorePrefetcher(session).rowsWithNeighbours(entry, found.mid(index, StorePrefetcher::batchSize)));
    return session.resolve(entry, found[index]);
}

StoreResults StoreResults::where(const QString& predicate, const QVariantList& arguments) const {
    if (!query_ || !query_->store) return {};
    StoreSession& session = query_->store->session();
    const StorePredicate condition(session.entry(query_->className).table, predicate, arguments,
                                   [&session](const QString& className) { return &session.entry(className).table; });
    auto narrowed = std::make_shared<Query>(*query_);
    // The parentheses keep an OR inside its own condition when rows() joins them with AND. The
    // values are appended in the same order, so each placeholder meets its own.
    narrowed->conditions.append(QLatin1Char('(') + condition.sql() + QLatin1Char(')'));
    narrowed->values.append(condition.values());
    return StoreResults(std::move(narrowed));
}

StoreResults StoreResults::sorted(const QList<SortDescriptor>& fields) const {
    if (!query_ || !query_->store) return {};
    const RecordSchema& schema = query_->store->session().entry(query_->className).table.recordClass()->schema;
    for (const SortDescriptor& field : fields) {
        // Only plain values sort; a list, for one, has no column in the class's table.
        const RecordProperty* property = schema.property(field.property);
        if (!property || property->kind != RecordPropertyKind::Value)
            StoreError::raise(StoreErrorCode::BadProperty,
                              QStringLiteral("%1 cannot be sorted by %2").arg(query_->className, field.property));
    }
    auto ordered = std::make_shared<Query>(*query_);
    // Replaces an earlier sort instead of refining it: sorted by a and then by b, the rows follow
    // b alone, with ties in row id order.
    ordered->sort = fields;
    return StoreResults(std::move(ordered));
}

NotificationToken StoreResults::observe(Observer observer) const {
    if (!query_ || !query_->store) return {};
    return query_->store->observeResults(*this, std::move(observer));
}

QList<qint64> StoreResults::rowIds() const { return rows(); }

const QList<qint64>& StoreResults::rows() const {
    static const QList<qint64> none;
    if (!query_ || !query_->store) return none;
    StoreSession& session = query_->store->session();
    if (found_->valid && found_->generation == session.generation()) return found_->rows;

    const StoreTable& table = session.entry(query_->className).table;
    QString sql = QStringLiteral("SELECT \"_id\" FROM %1").arg(table.table());
    if (!query_->conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + query_->conditions.join(QStringLiteral(" AND "));
    QStringList order;
    for (const SortDescriptor& field : query_->sort)
        order.append(StoreTable::quoted(field.property) + (field.ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC")));
    // Comes last, so that rows equal in the sort fields still have one fixed order.
    order.append(QStringLiteral("\"_id\""));
    sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    found_->rows = session.rowIds(sql, query_->values);
    found_->readAhead.clear();
    found_->generation = session.generation();
    found_->valid = true;
    return found_->rows;
}

const QString& StoreResults::emptyName() {
    static const QString none;
    return none;
}

}  // namespace kuldar
