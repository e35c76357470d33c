/*
 * Checks that moving a store takes its "-wal" and "-shm" files along under the new name, and that
 * a move without a source fails.
 */
#include "app/platform/store/StoreFiles.h"
#include "tests/support/TemporaryFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kuldar;

namespace {

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray read(const QString& path) {
    QFile file(path);
    // The marker tells a missing file from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

TEST(StoreFiles, AStoreMovesWithItsLogAndANewNameLeavesNoStaleLogBehind) {
    const kq::test::TemporaryFolder folder("kq-store-files");
    const QDir dir(QString::fromStdString(folder.path().string()));
    write(dir.filePath("a.sqlite"), "store");
    write(dir.filePath("a.sqlite-wal"), "log");
    write(dir.filePath("a.sqlite-shm"), "index");
    // A log left under the target name belongs to other data; SQLite would look for one beside the
    // moved store, so it has to be replaced.
    write(dir.filePath("b.sqlite-wal"), "stale log of another store");

    ASSERT_TRUE(StoreFiles::moveStore(dir.filePath("a.sqlite"), dir.filePath("b.sqlite")));
    EXPECT_EQ(read(dir.filePath("b.sqlite")), "store");
    EXPECT_EQ(read(dir.filePath("b.sqlite-wal")), "log");
    EXPECT_EQ(read(dir.filePath("b.sqlite-shm")), "index");
    // The full listing also shows that nothing stays behind under the old name.
    EXPECT_EQ(dir.entryList(QDir::Files), QStringList({"b.sqlite", "b.sqlite-shm", "b.sqlite-wal"}));

    EXPECT_FALSE(StoreFiles::moveStore(dir.filePath("missing.sqlite"), dir.filePath("c.sqlite")));
    EXPECT_EQ(StoreFiles::defaultFileName(), "default.sqlite");
}

}  // namespace
