/*
 * Carries out record writes as SQL on the session's connection, and keeps the held rows' data and
 * the change log in step with the file. New records go through adopt, which writes the row's plain
 * values first, then its links and lists, adopting their targets on the way, and last makes the
 * record held. The setters work on rows already held and use the same path for plain targets, so a
 * target has a row number before anything refers to it. Removal also clears every reference to the
 * row from other tables.
 */
#include "app/platform/store/StoreWriter.h"

#include "app/platform/store/RecordData.h"
#include "app/platform/store/RecordValue.h"
#include "app/platform/store/SqliteConnection.h"
#include "app/platform/store/StoreError.h"
#include "app/platform/store/StoreRecord.h"

#include <QStringList>

namespace kuldar {

namespace {

// Row number 0 means no row here; it becomes an invalid QVariant, to stand as NULL in a link's
// column.
QVariant rowOrNone(qint64 rowId) { return rowId ? QVariant(rowId) : QVariant(); }

// The key by which the change log names a row: the primary key's value, or the row number for a
// class without one. In that case rowId must already be set.
QVariant keyFrom(const StoreTable& table, const RecordData& data) {
    return table.primaryKey() ? data.values.value(table.primaryKey()->name) : QVariant(data.rowId);
}

}  // namespace

// One Adoption serves the whole graph of records reached from this one, so shared and circular
// links resolve to the same rows.
RecordPtr StoreWriter::addOrUpdate(const RecordPtr& record) {
    Adoption adoption;
    adopt(record, adoption);
    session_.changed();
    return record;
}

void StoreWriter::remove(const RecordPtr& record) {
    const auto stored = std::dynamic_pointer_cast<StoreRecord>(record);
    // A record deleted twice (two programs sharing one file, say) is gone after the first time.
    if (stored && StoreSession::dataOf(*stored)->held && StoreSession::dataOf(*stored)->session == &session_ &&
        StoreSession::dataOf(*stored)->invalidated)
        return;
    const qint64 rowId = session_.heldRowId(record);
    const std::shared_ptr<RecordData> data = StoreSession::dataOf(*stored);
    StoreSession::Entry& entry = session_.entry(data->className);
    const QVariant key = keyFrom(entry.table, *data);
    SqliteConnection& connection = session_.connection();
    // The rows of the record's own lists go with it, as nothing would own them afterwards.
    for (const RecordProperty* list : entry.table.properties(RecordPropertyKind::List))
        connection.execPrepared(QStringLiteral("DELETE FROM %1 WHERE \"owner\" = ?").arg(entry.table.listTable(*list)), {rowId});
    connection.execPrepared(QStringLiteral("DELETE FROM %1 WHERE \"_id\" = ?").arg(entry.table.table()), {rowId});
    // Comes after the row and its list rows are deleted, so a record that links to or lists itself
    // is not found among the owners and gets no modified entry.
    detachIncoming(entry, rowId);
    data->invalidated = true;
    // Taken out of the live map so that a later row with the same number would not be joined to
    // this dead data in becomeHeld.
    entry.live.remove(rowId);
    session_.noteDeleted(data);
    session_.log().deleted(entry.table.className(), rowId, key);
    session_.changed();
}

// Setting the primary key to the value it has is accepted and logs nothing; a different value
// raises an error. Other values go to the file first, so if that write throws, the held data still
// matches the file.
void StoreWriter::setValue(RecordData& data, StoreSession::Entry& entry, const RecordProperty& property, const QVariant& value) {
    if (property.isPrimaryKey) {
        if (value == data.values.value(property.name)) return;
        StoreError::raise(StoreErrorCode::PrimaryKeyChange,
                          QStringLiteral("The primary key of a stored %1 cannot change").arg(entry.table.className()));
    }
    writeColumn(data, entry, property, RecordValue::toSql(property, value));
    if (value.isValid())
        data.values.insert(property.name, value);
    else
        data.values.remove(property.name);
}

// A plain target is written first, since its row number is what the column stores. linkIds has no
// entry for an empty link, never a 0.
void StoreWriter::setLink(RecordData& data, StoreSession::Entry& entry, const RecordProperty& property, const RecordPtr& record) {
    const qint64 target = record ? targetRow(record) : 0;
    writeColumn(data, entry, property, rowOrNone(target));
    if (target)
        data.linkIds.insert(property.name, target);
    else
        data.linkIds.remove(property.name);
}

void StoreWriter::appendToList(RecordData& data, StoreSession::Entry& entry, const RecordProperty& property, const RecordPtr& record) {
    const qint64 target = targetRow(record);
    const QString table = entry.table.listTable(property);
    // The new position is one past the highest: an empty list starts at 0, and positions 0, 1, 4
    // lead to 5. Counting the rows instead could repeat a position, because removals leave gaps.
    // The row number is bound twice, for the owner and for the subquery.
    session_.connection().execPrepared(
        QStringLiteral("INSERT INTO %1 (\"owner\", \"position\", \"target\") VALUES "
                       "(?, (SELECT COALESCE(MAX(\"position\") + 1, 0) FROM %1 WHERE \"owner\" = ?), ?)")
            .arg(table),
        {data.rowId, data.rowId, target});
    // Only a list already read is extended. Starting an entry here would make a list of one out of
    // a longer list in the file.
    if (data.listIds.contains(property.name)) data.listIds[property.name].append(target);
    noteChange(data, entry, property);
}

void StoreWriter::setList(RecordData& data, StoreSession::Entry& entry, const RecordProperty& property, const QList<RecordPtr>& records) {
    // All targets get their rows before writeList deletes the old list. A record given twice stays
    // twice, at two positions.
    QList<qint64> targets;
    for (const RecordPtr& record : records) targets.append(targetRow(record));
    writeList(entry, data.rowId, property, targets);
    data.listIds.insert(property.name, targets);
    noteChange(data, entry, property);
}

void StoreWriter::writeColumn(RecordData& data, StoreSession::Entry& entry, const RecordProperty& property, const QVariant& stored) {
    session_.connection().execPrepared(
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE \"_id\" = ?").arg(entry.table.table(), StoreTable::quoted(property.name)),
        {stored, data.rowId});
    noteChange(data, entry, property);
}

void StoreWriter::noteChange(const RecordData& data, StoreSession::Entry& entry, const RecordProperty& property) {
    session_.log().modified(entry.table.className(), data.rowId, keyFrom(entry.table, data), property.name);
    session_.changed();
}

// Answers the record's row, writing it if needed. A record met earlier in this run gives its noted
// row, a held one its own; otherwise the row is written and the records it refers to are adopted
// depth first.
qint64 StoreWriter::adopt(const RecordPtr& record, Adoption& adoption) {
    const auto stored = std::dynamic_pointer_cast<StoreRecord>(record);
    if (!stored)
        StoreError::raise(StoreErrorCode::NotHeld, QStringLiteral("Only records of the store's classes can be stored"));
    // Must come before the held check: a record in a cycle has its row but is not held until its
    // links are done. With A linking B and B linking A, the inner call for A ends here with A's
    // row.
    if (const auto found = adoption.rows.constFind(stored.get()); found != adoption.rows.cend()) return *found;
    const std::shared_ptr<RecordData> data = StoreSession::dataOf(*stored);
    if (data->held) return session_.heldRowId(record);

    StoreSession::Entry& entry = session_.entry(stored->objectSchema().className);
    bool inserted = false;
    const qint64 rowId = writeValues(entry, *data, inserted);
    adoption.rows.insert(stored.get(), rowId);
    // The map's keys are bare pointers. Keeping the records alive stops an address from being
    // reused for another record during the run, even after becomeHeld drops the links that held
    // them.
    adoption.keep.append(record);

    // Linked and listed records after the row itself, so that records linking back to it find it.
    RecordLinkIds linkIds;
    // Empty links are written too, as NULL, so updating an existing row clears the links the plain
    // record does not have.
    for (const RecordProperty* property : entry.table.properties(RecordPropertyKind::Link)) {
        const RecordPtr target = data->links.value(property->name);
        const qint64 targetId = target ? adopt(target, adoption) : 0;
        if (targetId) linkIds.insert(property->name, targetId);
        // Written directly and not through writeColumn, because the data has no row number yet and
        // becomeHeld does the logging.
        session_.connection().execPrepared(
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE \"_id\" = ?").arg(entry.table.table(), StoreTable::quoted(property->name)),
            {rowOrNone(targetId), rowId});
    }
    RecordListIds listIds;
    for (const RecordProperty* property : entry.table.properties(RecordPropertyKind::List)) {
        QList<qint64> targets;
        for (const RecordPtr& element : data->lists.value(property->name)) targets.append(adopt(element, adoption));
        writeList(entry, rowId, *property, targets);
        listIds.insert(property->name, targets);
    }
    // Comes last, since it may clear the very links and lists the loops above walk through.
    becomeHeld(stored, entry, rowId, inserted, std::move(linkIds), std::move(listIds));
    return rowId;
}

// Writes the plain values alone and answers the row; `inserted` tells whether it is new. Without a
// primary key there is nothing to match, so each call inserts.
qint64 StoreWriter::writeValues(StoreSession::Entry& entry, const RecordData& data, bool& inserted) {
    QStringList names;
    QVariantList values;
    for (const RecordProperty* column : entry.table.columns()) {
        if (column->kind != RecordPropertyKind::Value) continue;
        names.append(StoreTable::quoted(column->name));
        values.append(RecordValue::toSql(*column, data.values.value(column->name)));
    }
    SqliteConnection& connection = session_.connection();
    const RecordProperty* primaryKey = entry.table.primaryKey();
    if (const std::optional<qint64> existing =
            primaryKey ? session_.rowIdForKey(entry, data.values.value(primaryKey->name)) : std::nullopt) {
        inserted = false;
        if (!names.isEmpty()) {
            // The row number goes last, for the WHERE mark. For columns a and b the joined names
            // read "a = ?, b", and the template adds the final "= ?".
            values.append(*existing);
            connection.execPrepared(
                QStringLiteral("UPDATE %1 SET %2 = ? WHERE \"_id\" = ?").arg(entry.table.table(), names.join(QStringLiteral(" = ?, "))),
                values);
        }
        return *existing;
    }
    inserted = true;
    // A class with only links and lists has no value columns, and SQLite takes no INSERT with an
    // empty column list.
    if (names.isEmpty()) {
        connection.execPrepared(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(entry.table.table()));
    } else {
        QStringList marks;
        for (qsizetype i = 0; i < names.size(); ++i) marks.append(QStringLiteral("?"));
        connection.execPrepared(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(entry.table.table(), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                                values);
    }
    // SQLite keeps this number per connection, so it has to be read before the next insert.
    return connection.scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
}

// Ties the record to its row. If living data already stands for the row, it takes the new values
// and the record is pointed at it; otherwise the record's own data becomes the row's. Either way
// one row has one shared data.
void StoreWriter::becomeHeld(const std::shared_ptr<StoreRecord>& record, StoreSession::Entry& entry, qint64 rowId, bool inserted,
                             RecordLinkIds linkIds, RecordListIds listIds) {
    std::shared_ptr<RecordData>& own = StoreSession::dataOf(*record);
    std::shared_ptr<RecordData> live = entry.live.value(rowId).lock();
    if (live) {
        // Another record object already stands for the row: this one shares its data from now on.
        live->values = own->values;
        // `own` is a reference to the record's pointer, so this assignment is what makes the
        // record share the data.
        own = live;
    } else {
        live = own;
        live->links.clear();
        live->lists.clear();
        live->held = true;
        live->session = &session_;
        live->className = entry.table.className();
        live->rowId = rowId;
        entry.live.insert(rowId, live);
        if (inserted) session_.noteCreated(live);
    }
    live->linkIds = std::move(linkIds);
    live->listIds = std::move(listIds);
    // The first record object of a row stays canonical while it lives; a later one takes over only
    // when it is gone.
    if (!live->canonical.lock()) live->canonical = record;

    const QString& className = entry.table.className();
    const QVariant key = keyFrom(entry.table, *live);
    if (inserted) {
        session_.log().inserted(className, rowId, key);
        return;
    }
    // An update is logged for every property in the schema, changed or not, as the old values are
    // not compared.
    for (const RecordProperty& property : entry.table.recordClass()->schema.properties)
        session_.log().modified(className, rowId, key, property.name);
}

// A fresh Adoption per call is enough: a plain record is held once adopted, so meeting it again
// gives its row.
qint64 StoreWriter::targetRow(const RecordPtr& record) {
    Adoption adoption;
    return adopt(record, adoption);
}

// Replaces the owner's whole list. Positions are the indexes in `targets`, so they run from 0
// without gaps.
void StoreWriter::writeList(StoreSession::Entry& entry, qint64 owner, const RecordProperty& property, const QList<qint64>& targets) {
    const QString table = entry.table.listTable(property);
    SqliteConnection& connection = session_.connection();
    connection.execPrepared(QStringLiteral("DELETE FROM %1 WHERE \"owner\" = ?").arg(table), {owner});
    for (qsizetype position = 0; position < targets.size(); ++position)
        connection.execPrepared(QStringLiteral("INSERT INTO %1 (\"owner\", \"position\", \"target\") VALUES (?, ?, ?)").arg(table),
                                {owner, qint64(position), targets[position]});
}

void StoreWriter::detachIncoming(StoreSession::Entry& entry, qint64 rowId) {
    SqliteConnection& connection = session_.connection();
    for (const auto& [owner, property] : std::as_const(entry.incoming)) {
        const bool isLink = property->kind == RecordPropertyKind::Link;
        const QString& ownerTable = owner->table.table();
        const QString column = StoreTable::quoted(property->name);
        const QString listTable = owner->table.listTable(*property);
        // The owners are gathered before the change, because afterwards no row would point to the
        // target. DISTINCT gives an owner that lists it twice one log entry.
        const QList<qint64> owners =
            isLink ? session_.rowIds(QStringLiteral("SELECT \"_id\" FROM %1 WHERE %2 = ?").arg(ownerTable, column), {rowId})
                   : session_.rowIds(QStringLiteral("SELECT DISTINCT \"owner\" FROM %1 WHERE \"target\" = ?").arg(listTable), {rowId});
        if (owners.isEmpty()) continue;
        if (isLink)
            connection.execPrepared(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 = ?").arg(ownerTable, column), {rowId});
        else
            connection.execPrepared(QStringLiteral("DELETE FROM %1 WHERE \"target\" = ?").arg(listTable), {rowId});
        for (qint64 ownerId : owners) {
            // Only owners with living data have ids to drop, but all owners are logged.
            if (const std::shared_ptr<RecordData> data = owner->live.value(ownerId).lock()) {
                data->linkIds.remove(property->name);
                data->listIds.remove(property->name);  // read again on next use
            }
            session_.log().modified(owner->table.className(), ownerId, session_.keyOf(*owner, ownerId), property->name);
        }
    }
}

}  // namespace kuldar
