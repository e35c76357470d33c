/*
 * Keeps record objects and stored rows in step. Row data is found by row id in each class's weak
 * map or read from the table, and one record object at a time is handed out for it. Changes need
 * beginWrite first and go through the writer, which uses the log and the lists of created and
 * deleted data kept here; commitWrite hands the log over, while cancelWrite reads the rows back
 * into the data objects still alive. Moving the generation tells results to run their queries
 * again.
 */
#include "app/platform/store/StoreSession.h"

#include "app/platform/store/RecordData.h"
#include "app/platform/store/RecordValue.h"
#include "app/platform/store/SqliteConnection.h"
#include "app/platform/store/SqliteTransaction.h"
#include "app/platform/store/StoreError.h"
#include "app/platform/store/StoreRecord.h"
#include "app/platform/store/StoreWriter.h"

#include <QSqlQuery>
#include <QThread>

namespace kuldar {

namespace {

// Reads one row of `entry`'s select list into a held row's values and links.
void fill(const StoreTable& table, RecordData& data, const QSqlQuery& row) {
    // A reload fills data that is already in use, so what it held must go first. Clearing listIds
    // makes listed() read the lists again when next asked.
    data.values.clear();
    data.linkIds.clear();
    data.listIds.clear();
    // Sized once: growing would hash every name again at each step.
    data.values.reserve(table.columns().size());
    // Column 0 is the row id, which StoreTable puts first in the select list; the others follow in
    // the order of columns().
    int column = 1;
    for (const RecordProperty* property : table.columns()) {
        const QVariant stored = row.value(column++);
        if (property->kind == RecordPropertyKind::Link) {
            // A null link leaves no entry, which linked() takes as no record.
            if (!stored.isNull()) data.linkIds.insert(property->name, stored.toLongLong());
        } else {
            const QVariant value = RecordValue::fromSql(*property, stored);
            if (value.isValid()) data.values.insert(property->name, value);
        }
    }
}

}  // namespace

StoreSession::StoreSession(ObjectStore& owner, std::unique_ptr<SqliteConnection> connection, const QList<RecordClassPtr>& classes)
    : owner_(owner), thread_(QThread::currentThread()), connection_(std::move(connection)) {
    // Of two classes with the same name the first is kept.
    for (const RecordClassPtr& recordClass : classes) entries_.try_emplace(recordClass->schema.className, recordClass);
    // Runs once all the classes are in, because a link may point to a class later in the list; one
    // to a class not given throws UnknownClass here. The Entry pointers stay good since std::map
    // does not move its elements.
    for (auto& [name, owning] : entries_)
        for (const RecordProperty& property : owning.table.recordClass()->schema.properties)
            if (property.kind != RecordPropertyKind::Value) entry(property.objectClassName).incoming.append({&owning, &property});
    writer_ = std::make_unique<StoreWriter>(*this);
}

StoreSession::~StoreSession() {
    transaction_.reset();
    // Records outlive their store: they keep their last values and report themselves invalidated.
    for (auto& [name, entry] : entries_)
        for (const std::weak_ptr<RecordData>& weak : std::as_const(entry.live))
            if (const std::shared_ptr<RecordData> data = weak.lock()) {
                // Without a session the surviving records have no way back into the destroyed
                // store.
                data->invalidated = true;
                data->session = nullptr;
            }
}

void StoreSession::checkThread() const {
    if (QThread::currentThread() != thread_)
        qFatal("The object store was used from a thread other than the one that opened it");
}

void StoreSession::beginWrite() {
    checkThread();
    if (transaction_)
        StoreError::raise(StoreErrorCode::NestedWrite, QStringLiteral("A write transaction was begun inside another one"));
    transaction_ = std::make_unique<SqliteTransaction>(*connection_);
    // The bookkeeping describes one transaction only, so each starts with none of the last one's.
    log_ = {};
    created_.clear();
    deleted_.clear();
}

// The log is moved out to the caller and left empty here. On failure the caller gets the commit's
// own error, after the records have been set back.
StoreChangeLog StoreSession::commitWrite() {
    requireWrite("commit");
    try {
        transaction_->commit();
    } catch (const Error&) {
        // transaction_ is still set at this point, as cancelWrite requires.
        cancelWrite();
        throw;
    }
    transaction_.reset();
    created_.clear();
    deleted_.clear();
    prune();
    return std::exchange(log_, {});
}

// The order matters. The transaction ends first, so that the reload sees the rows as they were
// before the write; the generation moves last, so that results read during the write are not
// answered from their cache.
void StoreSession::cancelWrite() {
    requireWrite("cancel");
    transaction_.reset();
    reloadAfterCancel();
    log_ = {};
    changed();
}

// The word given completes the message, as in "Cannot commit outside a write transaction". The
// thread is checked first, before the transaction is looked at.
void StoreSession::requireWrite(const char* what) const {
    checkThread();
    if (!transaction_)
        StoreError::raise(StoreErrorCode::NotInWrite,
                          QStringLiteral("Cannot %1 outside a write transaction").arg(QString::fromLatin1(what)));
}

RecordPtr StoreSession::addOrUpdate(const RecordPtr& record) {
    requireWrite("add a record");
    return writer_->addOrUpdate(record);
}

void StoreSession::deleteRecord(const RecordPtr& record) {
    requireWrite("delete a record");
    writer_->remove(record);
}

StoreSession::Entry& StoreSession::entry(const QString& className) {
    const auto found = entries_.find(className);
    if (found == entries_.end())
        StoreError::raise(StoreErrorCode::UnknownClass, QStringLiteral("The store holds no class %1").arg(className));
    return found->second;
}

// Works in two steps, the row's data and then the record object standing for it. Either may be
// gone: data kept by a read-ahead has perhaps no record yet, and then gets one without another
// query.
RecordPtr StoreSession::resolve(Entry& entry, qint64 rowId) {
    const RecordClassPtr& recordClass = entry.table.recordClass();
    std::shared_ptr<RecordData> data = entry.live.value(rowId).lock();
    if (!data) {
        QSqlQuery& row = connection_->execPrepared(
            QStringLiteral("SELECT %1 FROM %2 WHERE \"_id\" = ?").arg(entry.table.selectList(), entry.table.table()), {rowId});
        if (!row.next()) {
            row.finish();
            return nullptr;
        }
        data = adoptRow(entry, row);
        // The statement is the connection's and only borrowed here, so it is finished on both
        // paths once its row has been read.
        row.finish();
    }
    if (StoreRecordPtr record = data->canonical.lock()) return record;
    StoreRecordPtr record = recordClass->make(recordClass);
    record->data_ = data;
    // Weak, since the record owns the data; a strong pointer back would keep both alive for good.
    data->canonical = record;
    return record;
}

std::shared_ptr<RecordData> StoreSession::adoptRow(Entry& entry, const QSqlQuery& row) {
    const qint64 rowId = row.value(0).toLongLong();
    // Data already alive is answered as it is, not filled again. A second RecordData for the same
    // row would let two records show different values.
    if (std::shared_ptr<RecordData> alive = liveData(entry, rowId)) return alive;
    auto data = std::make_shared<RecordData>();
    data->held = true;
    data->session = this;
    data->className = entry.table.className();
    data->rowId = rowId;
    fill(entry.table, *data, row);
    // The map does not keep the data alive; the caller has to hold the pointer returned.
    entry.live.insert(rowId, data);
    return data;
}

RecordPtr StoreSession::recordForKey(Entry& entry, const QVariant& key) {
    const std::optional<qint64> rowId = rowIdForKey(entry, key);
    return rowId ? resolve(entry, *rowId) : nullptr;
}

std::optional<qint64> StoreSession::rowIdForKey(Entry& entry, const QVariant& key) {
    const RecordProperty* primaryKey = entry.table.primaryKey();
    if (!primaryKey)
        StoreError::raise(StoreErrorCode::BadProperty, QStringLiteral("%1 has no primary key").arg(entry.table.className()));
    // The key goes through the same conversion as a stored value, so that the two compare in one
    // form. IS also finds a null key, which = would not match.
    const QVariant sqlKey = RecordValue::toSql(*primaryKey, RecordValue::normalized(*primaryKey, key));
    const QList<qint64> found = rowIds(QStringLiteral("SELECT \"_id\" FROM %1 WHERE %2 IS ?")
                                           .arg(entry.table.table(), StoreTable::quoted(primaryKey->name)),
                                       {sqlKey});
    if (found.isEmpty()) return std::nullopt;
    return found.first();
}

QVariant StoreSession::keyOf(Entry& entry, qint64 rowId) {
    const RecordProperty* primaryKey = entry.table.primaryKey();
    // Where the class has no primary key, the row id serves as the key.
    if (!primaryKey) return rowId;
    if (const std::shared_ptr<RecordData> data = entry.live.value(rowId).lock()) return data->values.value(primaryKey->name);
    const QVariant stored = connection_->scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE \"_id\" = ?").arg(StoreTable::quoted(primaryKey->name), entry.table.table()), {rowId});
    return RecordValue::fromSql(*primaryKey, stored);
}

QList<qint64> StoreSession::rowIds(const QString& sql, const QVariantList& values) {
    checkThread();
    QList<qint64> found;
    QSqlQuery& query = connection_->execPrepared(sql, values);
    while (query.next()) found.append(query.value(0).toLongLong());
    query.finish();
    return found;
}

// No record, a plain one and one that outlived its store all fail as NotHeld, the last because its
// session was cleared. A record whose creation was cancelled keeps its session and fails as
// Invalidated.
qint64 StoreSession::heldRowId(const RecordPtr& record) const {
    checkThread();
    const auto stored = std::dynamic_pointer_cast<StoreRecord>(record);
    if (!stored || !stored->data_->held || stored->data_->session != this)
        StoreError::raise(StoreErrorCode::NotHeld, QStringLiteral("The record is not held by this store"));
    if (stored->data_->invalidated)
        StoreError::raise(StoreErrorCode::Invalidated, QStringLiteral("The record was deleted from the store"));
    return stored->data_->rowId;
}

void StoreSession::setValue(RecordData& data, const RecordClass& recordClass, const RecordProperty& property, const QVariant& value) {
    requireWrite("change a record");
    writer_->setValue(data, entry(recordClass.schema.className), property, value);
}

RecordPtr StoreSession::linked(RecordData& data, const RecordProperty& property) {
    // A missing entry gives 0, which is no row's id, as automatic ids start at 1.
    const qint64 rowId = data.linkIds.value(property.name);
    return rowId ? resolve(entry(property.objectClassName), rowId) : nullptr;
}

QList<RecordPtr> StoreSession::listed(RecordData& data, const RecordProperty& property) {
    Entry& owner = entry(data.className);
    // The ids are read on first use and then kept. An empty list is kept too, which is why the
    // test is contains and not whether there are ids.
    if (!data.listIds.contains(property.name))
        data.listIds.insert(property.name, rowIds(QStringLiteral("SELECT \"target\" FROM %1 WHERE \"owner\" = ? ORDER BY \"position\"")
                                                      .arg(owner.table.listTable(property)),
                                                  {data.rowId}));
    Entry& target = entry(property.objectClassName);
    QList<RecordPtr> records;
    // Ids without a row are passed over, so the answer can be shorter than the stored list: for
    // ids 4, 9 and 7 with no row 9, it holds records 4 and 7.
    for (qint64 rowId : data.listIds.value(property.name))
        if (RecordPtr record = resolve(target, rowId)) records.append(std::move(record));
    return records;
}

void StoreSession::setLink(RecordData& data, const RecordClass& recordClass, const RecordProperty& property, const RecordPtr& record) {
    requireWrite("change a record");
    writer_->setLink(data, entry(recordClass.schema.className), property, record);
}

void StoreSession::appendToList(RecordData& data, const RecordClass& recordClass, const RecordProperty& property,
                                const RecordPtr& record) {
    requireWrite("change a record");
    writer_->appendToList(data, entry(recordClass.schema.className), property, record);
}

void StoreSession::setList(RecordData& data, const RecordClass& recordClass, const RecordProperty& property,
                           const QList<RecordPtr>& records) {
    requireWrite("change a record");
    writer_->setList(data, entry(recordClass.schema.className), property, records);
}

// No record is a valid link, meaning none, but not a valid list element. A property that names no
// class takes a record of any.
void StoreSession::checkClass(const RecordProperty& property, const RecordPtr& record, bool inList) {
    if (!record) {
        if (inList) StoreError::raise(StoreErrorCode::BadValue, QStringLiteral("The list %1 cannot hold none").arg(property.name));
        return;
    }
    if (!property.objectClassName.isEmpty() && record->objectSchema().className != property.objectClassName)
        StoreError::raise(StoreErrorCode::BadProperty, QStringLiteral("%1 holds %2 records, not %3")
                                                           .arg(property.name, property.objectClassName, record->objectSchema().className));
}

// Answers a reference, so the caller can replace the record's data as well as change it.
// StoreRecord befriends the session alone.
std::shared_ptr<RecordData>& StoreSession::dataOf(StoreRecord& record) { return record.data_; }

void StoreSession::reloadAfterCancel() {
    // The rollback makes the ids of these rows free to be given out again, so data left in the map
    // could be taken for a later row's.
    for (const std::weak_ptr<RecordData>& weak : std::as_const(created_))
        if (const std::shared_ptr<RecordData> data = weak.lock()) {
            data->invalidated = true;
            entry(data->className).live.remove(data->rowId);
        }
    // Every held record reads its row again, and records deleted in the transaction are back.
    for (auto& [name, entry] : entries_) {
        // erase already answers the next position, so only the kept branch steps forward. Data
        // that has expired is dropped on the way.
        for (auto live = entry.live.begin(); live != entry.live.end();) {
            const std::shared_ptr<RecordData> data = live->lock();
            if (data && reload(entry, *data)) {
                ++live;
            } else {
                if (data) data->invalidated = true;
                live = entry.live.erase(live);
            }
        }
    }
    for (const std::weak_ptr<RecordData>& weak : std::as_const(deleted_)) {
        const std::shared_ptr<RecordData> data = weak.lock();
        if (!data) continue;
        Entry& owner = entry(data->className);
        // A record both created and deleted in the transaction has no row to come back to, and
        // stays invalidated.
        if (!reload(owner, *data)) continue;
        data->invalidated = false;
        owner.live.insert(data->rowId, data);
    }
    created_.clear();
    deleted_.clear();
}

// Fills the same data object, so records already handed out show the values read. Without a row
// the data is left untouched and keeps its last values.
bool StoreSession::reload(Entry& entry, RecordData& data) {
    QSqlQuery& row = connection_->execPrepared(
        QStringLiteral("SELECT %1 FROM %2 WHERE \"_id\" = ?").arg(entry.table.selectList(), entry.table.table()), {data.rowId});
    const bool found = row.next();
    if (found) fill(entry.table, data, row);
    row.finish();
    return found;
}

// Data that dies leaves an expired entry behind in the map; clearing these after each commit keeps
// the maps from growing with every row ever read.
void StoreSession::prune() {
    for (auto& [name, entry] : entries_) entry.live.removeIf([](const auto& live) { return live.value().expired(); });
}

}  // namespace kuldar
