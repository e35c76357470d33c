#pragma once

#include "app/platform/store/RecordClass.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace kuldar {

class SqliteConnection;

// How one record class lies in the file: a table named after the class, whose hidden column
// "_id" numbers the rows (the only key of a class without primary key); a column per plain
// value (declared without a type, so SQLite keeps each value as it is given) and per link (the
// linked row's "_id" or NULL); and for each list a table "Class.property" of (owner, position,
// target) rows. The primary key is kept unique by an index.
//
// Every name in the SQL comes from the declared classes, checked here, never from outside.
class StoreTable {
public:
    // Throws Error (BadProperty) for a name that is not a plain identifier or a schema that does
    // not fit the store (a primary key that is not a value, a link without its class).
    explicit StoreTable(RecordClassPtr recordClass);

    const RecordClassPtr& recordClass() const { return recordClass_; }
    const QString& className() const { return recordClass_->schema.className; }
    const RecordProperty* primaryKey() const { return primaryKey_; }
    // The value and link properties, in the schema's order: the table's columns after "_id".
    const QList<const RecordProperty*>& columns() const { return columns_; }
    QList<const RecordProperty*> properties(RecordPropertyKind kind) const;

    const QString& table() const { return table_; }
    QString listTable(const RecordProperty& list) const;
    // "_id" and then every column, as a SELECT lists them.
    const QString& selectList() const { return selectList_; }

    // Creates the table and its list tables, or adds the columns an older file lacks. Columns
    // the class no longer has stay, so a migration can still read them.
    void create(SqliteConnection& connection) const;
    // The primary key's unique index and the lists' look-up indexes; made after the migration
    // steps, which may have to make the keys unique first.
    void index(SqliteConnection& connection) const;
    // Whether the file already has all that create() and index() make, found by reading alone:
    // `objects` holds the names in the file's sqlite_master.
    bool isInPlace(SqliteConnection& connection, const QSet<QString>& objects) const;
    static QSet<QString> existingObjects(SqliteConnection& connection);
    // The names of the table's columns in the file.
    static QStringList existingColumns(SqliteConnection& connection, const QString& table);

    static QString quoted(const QString& name);
    static inline const QString rowIdColumn = QStringLiteral("_id");

private:
    QString keyIndexName() const;
    QString listIndexName(const RecordProperty& list) const;

    RecordClassPtr recordClass_;
    const RecordProperty* primaryKey_ = nullptr;
    QList<const RecordProperty*> columns_;
    QString table_;
    QString selectList_;
};

}  // namespace kuldar
