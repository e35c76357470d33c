#include "app/platform/store/SqliteStatement.h"

#include "app/platform/Error.h"
#include "app/platform/store/SqliteConnection.h"

#include <sqlite3.h>

namespace kuldar {

SqliteStatement::SqliteStatement(sqlite3* database, const QString& sql, const QString& path)
    : database_(database), sql_(sql), path_(path) {
    const QByteArray text = sql.toUtf8();
    check(sqlite3_prepare_v3(database_, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &statement_, nullptr),
          "prepare");
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

void SqliteStatement::bind(int position, qint64 value) { check(sqlite3_bind_int64(statement_, position, value), "bind"); }

void SqliteStatement::bind(int position, double value) { check(sqlite3_bind_double(statement_, position, value), "bind"); }

void SqliteStatement::bind(int position, const std::optional<QString>& value) {
    if (!value) {
        check(sqlite3_bind_null(statement_, position), "bind");
        return;
    }
    if (boundUtf8_.isNull() || *value != boundText_) {
        if (!boundUtf8_.isNull()) replacedTexts_.push_back(std::move(boundUtf8_));
        boundText_ = *value;
        boundUtf8_ = value->toUtf8();
        // An empty text is bound as one, never as NULL.
        if (boundUtf8_.isNull()) boundUtf8_ = QByteArray("");
    }
    check(sqlite3_bind_text(statement_, position, boundUtf8_.constData(), int(boundUtf8_.size()), SQLITE_STATIC), "bind");
}

void SqliteStatement::run() {
    const int result = sqlite3_step(statement_);
    // Resetting also ends the statement's hold on the file, whatever the step answered.
    sqlite3_reset(statement_);
    // No value may point at a text about to go; every run binds all its values anew.
    if (!replacedTexts_.empty()) {
        sqlite3_clear_bindings(statement_);
        replacedTexts_.clear();
    }
    if (result != SQLITE_DONE && result != SQLITE_ROW) check(result, "run");
}

void SqliteStatement::check(int result, const char* step) {
    if (result == SQLITE_OK) return;
    const int code = sqlite3_extended_errcode(database_);
    throw Error(SqliteConnection::errorDomain, code ? code : result, QString::fromUtf8(sqlite3_errmsg(database_)),
                QStringLiteral("%1: %2 (%3)").arg(path_, sql_, QLatin1String(step)));
}

}  // namespace kuldar
