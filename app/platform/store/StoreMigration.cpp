/*
 * Lets a migration step rewrite a class's rows one by one. Each row is read as stored, offered to
 * the visit in its new types, and converted back to stored form, and only columns whose stored
 * form differs are updated.
 */
#include "app/platform/store/StoreMigration.h"

#include "app/platform/store/RecordValue.h"
#include "app/platform/store/SqliteConnection.h"
#include "app/platform/store/StoreError.h"
#include "app/platform/store/StoreTable.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace kuldar {

namespace {

// Compares two values as stored. Invalid and null both count as none. The type check matters
// because QVariant finds an int 1 equal to a double 1.0; here they differ, so the column is
// rewritten in its new type.
bool sameStored(const QVariant& a, const QVariant& b) {
    const bool aNone = !a.isValid() || a.isNull();
    const bool bNone = !b.isValid() || b.isNull();
    if (aNone || bNone) return aNone == bNone;
    return a.metaType() == b.metaType() && a == b;
}

}  // namespace

// The connection and the table list are held by reference and must outlive this object.
StoreMigration::StoreMigration(SqliteConnection& connection, int oldVersion, const QList<StoreTable>& tables)
    : connection_(connection), oldVersion_(oldVersion), tables_(tables) {}

void StoreMigration::enumerateObjects(const QString& className, const Visit& visit) {
    const auto table = std::find_if(tables_.cbegin(), tables_.cend(), [&](const StoreTable& t) { return t.className() == className; });
    if (table == tables_.cend())
        StoreError::raise(StoreErrorCode::UnknownClass, QStringLiteral("The store holds no class %1").arg(className));

    // Every row first: the writes below must not run under the statement reading them.
    QList<std::pair<qint64, QVariantMap>> rows;
    QSqlQuery query = connection_.exec(QStringLiteral("SELECT * FROM %1 ORDER BY \"_id\"").arg(table->table()));
    while (query.next()) {
        const QSqlRecord row = query.record();
        QVariantMap values;
        // The row number stays out of the visit's values and is kept beside them for the UPDATE.
        for (int column = 0; column < row.count(); ++column)
            if (row.fieldName(column) != StoreTable::rowIdColumn) values.insert(row.fieldName(column), row.value(column));
        rows.append({query.value(StoreTable::rowIdColumn).toLongLong(), values});
    }
    query.finish();

    for (const auto& [rowId, oldValues] : std::as_const(rows)) {
        QVariantMap newValues;
        for (const RecordProperty* column : table->columns())
            if (column->kind == RecordPropertyKind::Value) {
                // A value that does not convert to its new type is left for the step to set.
                const QVariant stored = oldValues.value(column->name);
                // A stored NULL still gets an entry, so the visit can tell it from a value that
                // failed to convert, whose key is absent.
                const QVariant value = RecordValue::fromSql(*column, stored);
                if (value.isValid() || stored.isNull()) newValues.insert(column->name, value);
            }
        visit(oldValues, newValues);
        // Goes by the keys the visit left in the map: one it removed leaves its column untouched,
        // and one it added must name a value property. An error here comes after earlier rows were
        // already updated, so undoing them is up to the surrounding transaction.
        for (auto value = newValues.cbegin(); value != newValues.cend(); ++value) {
            const RecordProperty* property = table->recordClass()->schema.property(value.key());
            if (!property || property->kind != RecordPropertyKind::Value)
                StoreError::raise(StoreErrorCode::BadProperty, QStringLiteral("%1 has no value property %2").arg(className, value.key()));
            const QVariant stored = RecordValue::toSql(*property, RecordValue::normalized(*property, value.value()));
            // Compared in stored form, so a row the visit left alone is still written when its
            // conversion changed the stored type.
            if (sameStored(stored, oldValues.value(value.key()))) continue;
            connection_.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE \"_id\" = ?").arg(table->table(), StoreTable::quoted(value.key())),
                             {stored, rowId});
        }
    }
}

}  // namespace kuldar
