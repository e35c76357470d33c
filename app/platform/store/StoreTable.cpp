/*
 * Maps a record class to SQLite tables: one for the class, with a column for each value and link,
 * and one more for each list. The constructor checks the schema and prepares the quoted names and
 * the select list that the session reads rows by. create() makes tables and adds columns, index()
 * then adds the indexes, which need those columns, and isInPlace() tells whether both have nothing
 * left to do.
 */
#include "app/platform/store/StoreTable.h"

#include "app/platform/store/SqliteConnection.h"
#include "app/platform/store/StoreError.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>

namespace kuldar {

namespace {

void checkName(const QString& name, const QString& what) {
    // quoted() does not escape, so a name must not hold a quote. Refusing a dot keeps class names
    // apart from list tables, and refusing a leading underscore keeps properties off "_id":
    // owner_id passes, while _id and a.b throw.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        StoreError::raise(StoreErrorCode::BadProperty, QStringLiteral("%1 \"%2\" is not a plain name").arg(what, name));
}

}  // namespace

StoreTable::StoreTable(RecordClassPtr recordClass) : recordClass_(std::move(recordClass)) {
    const RecordSchema& schema = recordClass_->schema;
    checkName(schema.className, QStringLiteral("The class name"));
    QStringList select{quoted(rowIdColumn)};
    for (const RecordProperty& property : schema.properties) {
        checkName(property.name, schema.className + QStringLiteral("'s property"));
        if (property.kind != RecordPropertyKind::Value && property.objectClassName.isEmpty())
            StoreError::raise(StoreErrorCode::BadProperty,
                              QStringLiteral("%1.%2 does not say which class it holds").arg(schema.className, property.name));
        if (property.isPrimaryKey) {
            // primaryKey_ is already set when a second key turns up, so that fails here just as a
            // link or list key does.
            if (property.kind != RecordPropertyKind::Value || primaryKey_)
                StoreError::raise(StoreErrorCode::BadProperty,
                                  QStringLiteral("%1 has a primary key that is not one plain value").arg(schema.className));
            primaryKey_ = &property;
        }
        // A list gets no column. A class with a value title, a link artist and a list tracks
        // selects "_id", "title", "artist".
        if (property.kind == RecordPropertyKind::List) continue;
        // Points into the schema, which recordClass_ keeps alive; its property list must not
        // change after this.
        columns_.append(&property);
        select.append(quoted(property.name));
    }
    table_ = quoted(schema.className);
    selectList_ = select.join(QStringLiteral(", "));
}

QList<const RecordProperty*> StoreTable::properties(RecordPropertyKind kind) const {
    QList<const RecordProperty*> found;
    for (const RecordProperty& property : recordClass_->schema.properties)
        if (property.kind == kind) found.append(&property);
    return found;
}

QString StoreTable::listTable(const RecordProperty& list) const { return quoted(className() + QLatin1Char('.') + list.name); }

void StoreTable::create(SqliteConnection& connection) const {
    // AUTOINCREMENT does not give a deleted row's id to a later row, so ordering by id is the
    // order of adding. The other columns are declared without a type.
    QStringList definitions{quoted(rowIdColumn) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT")};
    for (const RecordProperty* column : columns_) definitions.append(quoted(column->name));
    connection.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(table_, definitions.join(QStringLiteral(", "))));
    const QStringList existing = existingColumns(connection, table_);
    // Brings a table made for an earlier form of the class up to date. Rows already there read
    // null in a new column, and columns the class no longer has are left alone.
    for (const RecordProperty* column : columns_)
        if (!existing.contains(column->name))
            connection.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table_, quoted(column->name)));
    // The key allows one target for each position of an owner's list, while the same target may
    // stand at several positions.
    for (const RecordProperty* list : properties(RecordPropertyKind::List))
        connection.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\"owner\" INTEGER NOT NULL, \"position\" INTEGER NOT NULL, "
                                       "\"target\" INTEGER NOT NULL, PRIMARY KEY (\"owner\", \"position\"))")
                            .arg(listTable(*list)));
}

void StoreTable::index(SqliteConnection& connection) const {
    if (primaryKey_)
        connection.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                            .arg(quoted(keyIndexName()), table_, quoted(primaryKey_->name)));
    // Lets the lists that hold a given record be found by target; the table's own key only helps
    // when the owner is known.
    for (const RecordProperty* list : properties(RecordPropertyKind::List))
        connection.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (\"target\")")
                            .arg(quoted(listIndexName(*list)), listTable(*list)));
}

// Needs a primary key, which both callers check for. The name is left unquoted because isInPlace()
// compares it with the names SQLite lists.
QString StoreTable::keyIndexName() const { return className() + QLatin1Char('.') + primaryKey_->name + QStringLiteral(".key"); }

QString StoreTable::listIndexName(const RecordProperty& list) const {
    return className() + QLatin1Char('.') + list.name + QStringLiteral(".target");
}

// Looks for the same objects that create() and index() make. The names come first, and the table's
// columns are queried only when none is missing.
bool StoreTable::isInPlace(SqliteConnection& connection, const QSet<QString>& objects) const {
    if (!objects.contains(className())) return false;
    if (primaryKey_ && !objects.contains(keyIndexName())) return false;
    for (const RecordProperty* list : properties(RecordPropertyKind::List))
        if (!objects.contains(className() + QLatin1Char('.') + list->name) || !objects.contains(listIndexName(*list))) return false;
    const QStringList existing = existingColumns(connection, table_);
    return std::all_of(columns_.cbegin(), columns_.cend(), [&](const RecordProperty* column) { return existing.contains(column->name); });
}

// Tables and indexes come back in one set, as SQLite keeps both in the same catalogue.
QSet<QString> StoreTable::existingObjects(SqliteConnection& connection) {
    QSet<QString> names;
    QSqlQuery query = connection.exec(QStringLiteral("SELECT name FROM sqlite_master"));
    while (query.next()) names.insert(query.value(0).toString());
    return names;
}

// Field 1 of table_info is the column's name. A table that does not exist gives no rows, and so an
// empty list.
QStringList StoreTable::existingColumns(SqliteConnection& connection, const QString& table) {
    QStringList names;
    QSqlQuery info = connection.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (info.next()) names.append(info.value(1).toString());
    return names;
}

QString StoreTable::quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

}  // namespace kuldar
