/*
 * Checks what opening a store does to its file: migration from an older version, rollback when a
 * step fails, and refusal of files it can't use. Most tests first write a file in an inner scope,
 * so that store is closed before the next one opens the same path. Plain connections then read the
 * version and the columns from the file itself, apart from what the store reports. The last test
 * covers use of a held record from a second thread.
 */
#include "tests/app/platform/store/StoreFixture.h"

#include "app/platform/store/SqliteConnection.h"
#include "app/platform/store/StoreMigration.h"

#include <QFile>
#include <QThread>

using namespace kuldar;
using namespace kuldar::test;

namespace {

using StoreFileTest = StoreTest;

// The whole file as bytes, or an empty array when it can't be opened.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Version 1 of a robot class kept its number as text; version 2 renamed "label" to "name";
// version 3 keeps the number as an integer.
RecordClassPtr robotClass(int version) {
    using Kind = RecordPropertyKind;
    QList<RecordProperty> properties{{"identifier", Kind::Value, true, {}, version < 3 ? QMetaType::QString : QMetaType::Int}};
    properties.append({version < 2 ? "label" : "name", Kind::Value, false, {}, QMetaType::QString});
    return RecordClass::declare({"Robot", properties});
}

// The file starts at version 1 and is opened at 3, which makes the steps for 2 and 3 due. The step
// for 1 is listed last and must be skipped, as the file is already there.
TEST_F(StoreFileTest, MigrationStepsRunInOrderOnlyWhenDueTogetherWithTheVersionBump) {
    {
        auto old = ObjectStore::open({path(), 1, {robotClass(1)}, {}});
        old->write([&] {
            for (const char* identifier : {"3", "12abc", "none"}) {
                RecordPtr robot = robotClass(1)->make(robotClass(1));
                robot->setValue("identifier", identifier);
                robot->setValue("label", QStringLiteral("Robot %1").arg(identifier));
                old->addOrUpdate(robot);
            }
        });
    }
    QStringList ran;
    const QList<StoreMigrationStep> steps{
        {2, [&](StoreMigration& migration) {
             ran.append("names");
             // The step for version 2 is told the version the file came from.
             EXPECT_EQ(migration.oldVersion(), 1);
             // The old values still carry the version 1 name "label", while the new ones take
             // "name".
             migration.enumerateObjects("Robot", [](const QVariantMap& oldValues, QVariantMap& newValues) {
                 newValues["name"] = oldValues.value("label");
             });
         }},
        {3, [&](StoreMigration& migration) {
             ran.append("numbers");
             migration.enumerateObjects("Robot", [](const QVariantMap& oldValues, QVariantMap& newValues) {
                 // The number at the start of the old text, 0 without one.
                 const QString text = oldValues.value("identifier").toString();
                 // "12abc" has two leading digits and becomes 12. "none" has no digit, so the
                 // empty text converts to 0. The three old identifiers thus stay distinct as 3, 12
                 // and 0, as a primary key needs.
                 qsizetype digits = 0;
                 while (digits < text.size() && text.at(digits).isDigit()) ++digits;
                 newValues["identifier"] = text.left(digits).toInt();
             });
         }},
        {1, [&](StoreMigration&) { ran.append("too old"); }},
    };
    auto migrated = ObjectStore::open({path(), 3, {robotClass(3)}, steps});
    EXPECT_EQ(ran, (QStringList{"names", "numbers"}));
    EXPECT_EQ(migrated->objectForPrimaryKey("Robot", 3)->value("name"), "Robot 3");
    EXPECT_EQ(migrated->objectForPrimaryKey("Robot", 12)->value("name"), "Robot 12abc");
    EXPECT_EQ(migrated->objectForPrimaryKey("Robot", 0)->value("name"), "Robot none");
    // Read through a separate connection, this shows that the new version has reached the file.
    EXPECT_EQ(SqliteConnection(path()).userVersion(), 3);
    // Closes the store before the same file is opened again.
    migrated.reset();

    // Opened again at its version: no step runs.
    ran.clear();
    ObjectStore::open({path(), 3, {robotClass(3)}, steps});
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(StoreFileTest, AFailedMigrationLeavesTheFileAtItsOldVersionAndANewFileRunsNoSteps) {
    {
        auto old = ObjectStore::open({path(), 1, {robotClass(1)}, {}});
        old->write([&] {
            RecordPtr robot = robotClass(1)->make(robotClass(1));
            robot->setValue("identifier", "7");
            robot->setValue("label", "Seven");
            old->addOrUpdate(robot);
        });
    }
    // The step changes a value before it throws, so there is something to undo.
    const QList<StoreMigrationStep> failing{{2, [](StoreMigration& migration) {
                                                 migration.enumerateObjects("Robot", [](const QVariantMap&, QVariantMap& newValues) {
                                                     newValues["name"] = "changed";
                                                 });
                                                 throw Error("Test", 1, "step failed");
                                             }}};
    EXPECT_STORE_ERROR(ObjectStore::open({path(), 2, {robotClass(2)}, failing}), StoreErrorCode::MigrationFailed);
    // Opening at version 1 with the old class works only if neither the version nor the table has
    // moved on.
    auto old = ObjectStore::open({path(), 1, {robotClass(1)}, {}});
    EXPECT_EQ(SqliteConnection(path()).userVersion(), 1);
    EXPECT_EQ(old->objectForPrimaryKey("Robot", "7")->value("label"), "Seven");
    // Counts the columns called "name" in the table. Zero means the change to the table was rolled
    // back along with the values.
    EXPECT_EQ(SqliteConnection(path()).scalar("SELECT count(*) FROM pragma_table_info('Robot') WHERE name = 'name'").toInt(), 0);

    bool ran = false;
    // A new file has no old records to migrate, so even a step for exactly its version doesn't
    // run.
    ObjectStore::open({folder.filePath("new.sqlite"), 5, {robotClass(3)}, {{5, [&](StoreMigration&) { ran = true; }}}});
    EXPECT_FALSE(ran);
}

TEST_F(StoreFileTest, AFileItCannotUseFailsClearlyAndIsLeftAsItWas) {
    const QString garbage = folder.filePath("garbage.sqlite");
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 4096 bytes of the same letter have no SQLite header, so the file can't pass for a
        // database.
        file.write(QByteArray(4096, 'g'));
    }
    {
        // Written at version 9 and opened below at 3, with the same classes, so the version alone
        // is the reason to refuse it.
        auto newer = ObjectStore::open({folder.filePath("newer.sqlite"), 9, {Note::storedClass(), attachmentClass(), tagClass()}, {}});
        newer->write([&] { newer->addOrUpdate(note("kept")); });
    }
    const QString newer = folder.filePath("newer.sqlite");
    // Taken after the writing store has closed, so that its closing doesn't count as a change to
    // the file.
    const QByteArray newerBefore = contents(newer);
    // This path treats the garbage file as a folder, so no file can be created under it.
    const QString notAFolder = folder.filePath("garbage.sqlite/store.sqlite");

    const struct {
        const char* what;
        QString path;
        StoreErrorCode code;
    } cases[] = {
        {"not SQLite", garbage, StoreErrorCode::Corrupt},
        {"a newer version", newer, StoreErrorCode::NewerSchema},
        {"a folder that cannot be written", notAFolder, StoreErrorCode::CannotOpen},
    };
    for (const auto& check : cases) {
        SCOPED_TRACE(check.what);
        try {
            ObjectStore::open({check.path, 3, {Note::storedClass(), attachmentClass(), tagClass()}, {}});
            ADD_FAILURE() << "opened";
        } catch (const Error& error) {
            EXPECT_EQ(error.domain(), StoreError::domain);
            EXPECT_EQ(error.code(), int(check.code));
            // The message has to name the path, so that a reader can tell which file failed.
            EXPECT_TRUE(error.message().contains(check.path)) << error.message().toStdString();
        }
    }
    EXPECT_EQ(contents(garbage), QByteArray(4096, 'g'));
    EXPECT_EQ(contents(newer), newerBefore);
    // The refusal must not leave a log next to a file that isn't a store.
    EXPECT_FALSE(QFile::exists(garbage + "-wal"));
}

TEST_F(StoreFileTest, UseFromAnotherThreadStopsTheProgram) {
    // The "threadsafe" style runs the test binary anew for the child process, which suits a
    // statement that starts a thread. The store is opened inside that statement, so this happens
    // in the child and not in the test itself.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            open();
            addNotes({"a"});
            const RecordPtr held = store->objectForPrimaryKey("Note", "a");
            QThread* other = QThread::create([&] { held->value("title"); });
            other->start();
            other->wait();
        },
        "other than the one that opened it");
}

}  // namespace
