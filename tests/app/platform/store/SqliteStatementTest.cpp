#include "app/platform/Error.h"
#include "app/platform/store/SqliteConnection.h"
#include "app/platform/store/SqliteStatement.h"
#include "app/platform/store/SqliteTransaction.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace kuldar;

namespace {

const QString insert = QStringLiteral("INSERT INTO t (n, x, s) VALUES (?, ?, ?)");

class SqliteStatementTest : public ::testing::Test {
protected:
    SqliteStatementTest() {
        connection = std::make_unique<SqliteConnection>(path);
        connection->scalar(QStringLiteral("PRAGMA journal_mode = WAL"));
        connection->exec(QStringLiteral("CREATE TABLE t (n INTEGER UNIQUE, x REAL, s TEXT)"));
    }

    void add(qint64 n, double x, const std::optional<QString>& s) {
        SqliteStatement& statement = connection->statement(insert);
        statement.bind(1, n);
        statement.bind(2, x);
        statement.bind(3, s);
        statement.run();
    }

    QString rows(SqliteConnection& reader) {
        QSqlQuery query = reader.exec(QStringLiteral("SELECT n, x, IFNULL(s, 'NULL') FROM t ORDER BY n"));
        QStringList found;
        while (query.next())
            found.append(QStringLiteral("%1 %2 %3").arg(query.value(0).toString(), query.value(1).toString(), query.value(2).toString()));
        return found.join(QStringLiteral("; "));
    }

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("statement.sqlite"));
    std::unique_ptr<SqliteConnection> connection;
};

// One compiled statement serves every call: each call's values replace the last one's, none
// included, and text keeps its characters.
TEST_F(SqliteStatementTest, AKeptStatementWritesEachCallsOwnValues) {
    add(1, 0.5, QStringLiteral("grün"));
    add(2, -2.25, std::nullopt);
    add(3, 1e300, QString());
    EXPECT_EQ(&connection->statement(insert), &connection->statement(insert));
    EXPECT_EQ(rows(*connection), QStringLiteral("1 0.5 grün; 2 -2.25 NULL; 3 1e+300 "));
}

// A failed write reports SQLite's own reason, leaves the statement usable, and its transaction
// is rolled back as a whole.
TEST_F(SqliteStatementTest, AFailedWriteThrowsSqlitesErrorAndTheStatementWorksAgain) {
    add(1, 1, std::nullopt);
    try {
        SqliteTransaction transaction(*connection);
        add(2, 2, std::nullopt);
        add(1, 3, std::nullopt);
        transaction.commit();
        FAIL() << "a duplicate was written";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), SqliteConnection::errorDomain);
        EXPECT_EQ(error.code(), SQLITE_CONSTRAINT_UNIQUE);
        EXPECT_TRUE(error.failureReason().contains(insert)) << error.failureReason().toStdString();
    }
    EXPECT_THROW(connection->statement(QStringLiteral("INSERT INTO missing VALUES (?)")), Error);
    add(4, 4, std::nullopt);
    EXPECT_EQ(rows(*connection), QStringLiteral("1 1 NULL; 4 4 NULL"));
}

// Kept statements go before the connection closes, so the file is really closed: its log is
// folded back and removed, and a new connection reads every committed row.
TEST_F(SqliteStatementTest, ClosingTheConnectionClosesTheFileWithItsKeptStatements) {
    add(1, 1, QStringLiteral("a"));
    ASSERT_TRUE(QFile::exists(path + QStringLiteral("-wal")));
    connection.reset();
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
    SqliteConnection reader(path);
    EXPECT_EQ(rows(reader), QStringLiteral("1 1 a"));
}

}  // namespace
