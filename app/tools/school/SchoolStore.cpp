/*
 * Keeps the school's state in four SQLite tables: accounts, tokens, JSON records and counters. The
 * constructor makes the schema, so the other methods can count on the tables being there. Records
 * of every kind share one table and one running sequence, which gives lists their order. The
 * counters table serves both failed sign-ins and fresh ids, kept apart by the start of the key.
 */
#include "app/tools/school/SchoolStore.h"

#include "app/platform/store/SqliteTransaction.h"
#include "app/tools/school/SchoolPasswords.h"

#include <QJsonDocument>
#include <QUuid>

namespace kuldar {

namespace {

QString textOf(const QJsonObject& object) { return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)); }
QJsonObject objectOf(const QVariant& text) { return QJsonDocument::fromJson(text.toString().toUtf8()).object(); }

}  // namespace

SchoolStore::SchoolStore(const QString& path) : connection_(path) { createSchema(); }

void SchoolStore::createSchema() {
    // A file already at version 1 is left alone. The version is raised in the same transaction as
    // the tables, so it never claims a schema that was not written.
    if (connection_.userVersion() >= 1) return;
    SqliteTransaction transaction(connection_);
    // NOCASE makes "Anna" and "anna" one user name, for the UNIQUE rule and for lookups alike. The
    // e-mail address is compared the same way but may repeat or be NULL.
    connection_.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS accounts (id TEXT PRIMARY KEY, username TEXT NOT NULL UNIQUE COLLATE NOCASE, "
        "email TEXT COLLATE NOCASE, kind TEXT NOT NULL, salt BLOB NOT NULL, password_key BLOB NOT NULL, "
        "active INTEGER NOT NULL, disabled INTEGER NOT NULL, profile TEXT NOT NULL)"));
    connection_.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS tokens (token TEXT PRIMARY KEY, account TEXT NOT NULL, expires INTEGER NOT NULL)"));
    connection_.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS records (kind TEXT NOT NULL, id TEXT NOT NULL, owner TEXT, parent TEXT, "
        "body TEXT NOT NULL, seq INTEGER NOT NULL, PRIMARY KEY (kind, id))"));
    connection_.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS records_by_owner ON records (kind, owner)"));
    connection_.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS counters (prefix TEXT PRIMARY KEY, last INTEGER NOT NULL)"));
    connection_.setUserVersion(1);
    transaction.commit();
}

bool SchoolStore::isEmpty() { return connection_.scalar(QStringLiteral("SELECT COUNT(*) FROM accounts")).toInt() == 0; }

void SchoolStore::addAccount(const SchoolAccount& account, const QString& password) {
    // Each account gets its own salt, and only the key derived from password and salt is stored.
    // An empty e-mail address goes in as NULL; a user name or id already taken breaks a table
    // constraint.
    const QByteArray salt = SchoolPasswords::newSalt();
    connection_.exec(QStringLiteral("INSERT INTO accounts (id, username, email, kind, salt, password_key, active, disabled, profile) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {account.id, account.username, account.email.isEmpty() ? QVariant() : QVariant(account.email), account.kind, salt,
                      SchoolPasswords::derive(password, salt), int(account.active), int(account.disabled), textOf(account.profile)});
}

std::optional<SchoolAccount> SchoolStore::accountWhere(const QString& column, const QString& value) {
    // The column name becomes part of the SQL text, because a placeholder can stand only for a
    // value. It must therefore be a fixed name from this code, as in the callers below; the value
    // searched for is bound.
    QSqlQuery query = connection_.exec(
        QStringLiteral("SELECT id, username, email, kind, active, disabled, profile FROM accounts WHERE %1 = ?").arg(column), {value});
    if (!query.next()) return std::nullopt;
    return SchoolAccount{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(), query.value(3).toString(),
                         query.value(4).toBool(),   query.value(5).toBool(),   objectOf(query.value(6))};
}

std::optional<SchoolAccount> SchoolStore::account(const QString& id) { return accountWhere(QStringLiteral("id"), id); }

std::optional<SchoolAccount> SchoolStore::accountNamed(const QString& name) {
    // A user name wins, should the text be one account's name and another's e-mail address.
    if (auto byName = accountWhere(QStringLiteral("username"), name)) return byName;
    return accountWhere(QStringLiteral("email"), name);
}

bool SchoolStore::passwordMatches(const QString& id, const QString& password) {
    QSqlQuery query = connection_.exec(QStringLiteral("SELECT salt, password_key FROM accounts WHERE id = ?"), {id});
    // An unknown id gives the same false as a wrong password.
    if (!query.next()) return false;
    return SchoolPasswords::matches(password, query.value(0).toByteArray(), query.value(1).toByteArray());
}

void SchoolStore::setActive(const QString& id, bool active) {
    connection_.exec(QStringLiteral("UPDATE accounts SET active = ? WHERE id = ?"), {int(active), id});
}

void SchoolStore::setDisabled(const QString& id, bool disabled) {
    connection_.exec(QStringLiteral("UPDATE accounts SET disabled = ? WHERE id = ?"), {int(disabled), id});
}

int SchoolStore::countFailedSignIn(const QString& id) {
    const QString key = QStringLiteral("failed:") + id;
    // The first failure inserts 1 and later ones add 1, so a third failure in a row returns 3.
    // Forgetting deletes the row, and the next failure starts at 1 again.
    connection_.exec(QStringLiteral("INSERT INTO counters (prefix, last) VALUES (?, 1) ON CONFLICT(prefix) DO UPDATE SET last = last + 1"), {key});
    return connection_.scalar(QStringLiteral("SELECT last FROM counters WHERE prefix = ?"), {key}).toInt();
}

void SchoolStore::forgetFailedSignIns(const QString& id) {
    connection_.exec(QStringLiteral("DELETE FROM counters WHERE prefix = ?"), {QStringLiteral("failed:") + id});
}

void SchoolStore::updateProfile(const QString& id, const QJsonObject& profile) {
    connection_.exec(QStringLiteral("UPDATE accounts SET profile = ? WHERE id = ?"), {textOf(profile), id});
}

void SchoolStore::deleteAccount(const QString& id) {
    // One transaction, so that no token or record is left pointing at an owner already gone.
    // Records are matched by owner; those stored without one stay.
    SqliteTransaction transaction(connection_);
    connection_.exec(QStringLiteral("DELETE FROM tokens WHERE account = ?"), {id});
    connection_.exec(QStringLiteral("DELETE FROM records WHERE owner = ?"), {id});
    connection_.exec(QStringLiteral("DELETE FROM accounts WHERE id = ?"), {id});
    transaction.commit();
}

QString SchoolStore::issueToken(const QString& accountId, qint64 expires) {
    const QString token = QUuid::createUuid().toString(QUuid::Id128);
    connection_.exec(QStringLiteral("INSERT INTO tokens (token, account, expires) VALUES (?, ?, ?)"), {token, accountId, expires});
    return token;
}

std::optional<std::pair<QString, qint64>> SchoolStore::tokenOwner(const QString& token) {
    // An expired token is still found here; the caller compares the expiry with its own clock.
    QSqlQuery query = connection_.exec(QStringLiteral("SELECT account, expires FROM tokens WHERE token = ?"), {token});
    if (!query.next()) return std::nullopt;
    return std::pair{query.value(0).toString(), query.value(1).toLongLong()};
}

void SchoolStore::withdrawToken(const QString& token) { connection_.exec(QStringLiteral("DELETE FROM tokens WHERE token = ?"), {token}); }

QJsonObject SchoolStore::put(const QString& kind, const QString& id, const QString& owner, const QString& parent, QJsonObject body) {
    body.insert(QStringLiteral("id"), id);
    // Storing an existing record again takes a new number, so it moves to the front of its list:
    // with records numbered 1, 2 and 3, putting the first again makes it 4. The whole row is
    // replaced, so owner and parent must be passed each time or they are lost.
    const qint64 seq = connection_.scalar(QStringLiteral("SELECT COALESCE(MAX(seq), 0) + 1 FROM records")).toLongLong();
    connection_.exec(QStringLiteral("INSERT OR REPLACE INTO records (kind, id, owner, parent, body, seq) VALUES (?, ?, ?, ?, ?, ?)"),
                     {kind, id, owner.isEmpty() ? QVariant() : QVariant(owner), parent.isEmpty() ? QVariant() : QVariant(parent),
                      textOf(body), seq});
    return body;
}

std::optional<QJsonObject> SchoolStore::get(const QString& kind, const QString& id) {
    const QVariant body = connection_.scalar(QStringLiteral("SELECT body FROM records WHERE kind = ? AND id = ?"), {kind, id});
    if (!body.isValid()) return std::nullopt;
    return objectOf(body);
}

std::optional<QString> SchoolStore::ownerOf(const QString& kind, const QString& id) {
    QSqlQuery query = connection_.exec(QStringLiteral("SELECT owner FROM records WHERE kind = ? AND id = ?"), {kind, id});
    if (!query.next()) return std::nullopt;
    // A record without an owner has NULL here, which reads as an empty string; nullopt means there
    // is no such record.
    return query.value(0).toString();
}

bool SchoolStore::remove(const QString& kind, const QString& id) {
    const bool existed = connection_.scalar(QStringLiteral("SELECT 1 FROM records WHERE kind = ? AND id = ?"), {kind, id}).isValid();
    connection_.exec(QStringLiteral("DELETE FROM records WHERE kind = ? AND id = ?"), {kind, id});
    return existed;
}

QJsonArray SchoolStore::list(const QString& kind, const std::optional<QString>& owner, const std::optional<QString>& parent) {
    QString sql = QStringLiteral("SELECT body FROM records WHERE kind = ?");
    QVariantList values{kind};
    // A filter that is given but empty matches nothing put() wrote, because an empty owner or
    // parent is stored as NULL and NULL equals no value. Leave the filter out to get all records
    // of the kind.
    if (owner) {
        sql += QStringLiteral(" AND owner = ?");
        values.append(*owner);
    }
    if (parent) {
        sql += QStringLiteral(" AND parent = ?");
        values.append(*parent);
    }
    QSqlQuery query = connection_.exec(sql + QStringLiteral(" ORDER BY seq DESC"), values);
    QJsonArray found;
    while (query.next()) found.append(objectOf(query.value(0)));
    return found;
}

QString SchoolStore::nextId(const QString& prefix) {
    const QString counter = QStringLiteral("id:") + prefix;
    // The first number of a prefix is 1000 and each call adds 1: "program" gives program-1000,
    // then program-1001. Removing a record does not lower the counter, so its id is not handed out
    // again.
    connection_.exec(QStringLiteral("INSERT INTO counters (prefix, last) VALUES (?, 1000) ON CONFLICT(prefix) DO UPDATE SET last = last + 1"),
                     {counter});
    const QString number = connection_.scalar(QStringLiteral("SELECT last FROM counters WHERE prefix = ?"), {counter}).toString();
    return prefix.isEmpty() ? number : prefix + QLatin1Char('-') + number;
}

}  // namespace kuldar
