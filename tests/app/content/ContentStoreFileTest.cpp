/*
 * Checks which file a manager opens as its store and what becomes of the files it finds on the
 * way. The tests place files at the current path or the old one, make a manager, whose
 * construction does the opening and moving, and then compare program ids, raw bytes, names and the
 * version in the file. The rule behind them is that a file which cannot be used as it stands keeps
 * its bytes, either where it lies or under an aside name.
 */
#include "tests/app/content/ContentFixture.h"

#include "app/content/ContentSchema.h"
#include "app/content/ContentStoreFile.h"
#include "app/content/records/ProgramModel.h"
#include "app/platform/store/SqliteConnection.h"
#include "tests/support/MessageCapture.h"

#include <QRegularExpression>

using namespace kuldar;
using namespace kuldar::test;

namespace {

class ContentStoreFileTest : public ContentFixture {
protected:
    // A store of ours at `path` holding one program with the local id `localId`.
    static void seedStore(const QString& path, const QString& localId) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Opened with the current configuration, so the seeded file is at the current schema
        // version and needs no migration. It is closed again on return.
        std::unique_ptr<ObjectStore> store = ObjectStore::open(ContentSchema::configuration(path));
        ProgramModelPtr program = ProgramModel::initWithTitle(localId, 0, false);
        program->setLocalId(localId);
        store->write([&] { store->addOrUpdate(program); });
    }
    // Lists the local ids in the order the store returns them; an empty list means a store without
    // programs.
    static QStringList programIds(ObjectStore* store) {
        QStringList ids;
        const StoreResults programs = store->objects("ProgramModel");
        for (qsizetype i = 0; i < programs.count(); ++i) ids << programs.at(i)->value("localId").toString();
        return ids;
    }
    // A file that is missing or cannot be read gives empty bytes, the same as an empty file.
    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // A failed fatal assertion leaves only this function, which has to return void for it; the
        // calling test runs on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QStringList asideFiles() const {
        // The pattern asks for the aside suffix, so the store in use, plain "trov.sqlite", is not
        // counted.
        return QDir(dataFolder() + "/store").entryList({"trov.sqlite.aside-*"}, QDir::Files);
    }
};

TEST_F(ContentStoreFileTest, ANewStoreIsTrovInTheStoreFolderAtTheSchemaVersionWithTheNineClassesInOrder) {
    auto manager = makeManager();
    ASSERT_NE(manager->store(), nullptr);
    EXPECT_EQ(manager->store()->configuration().path, storePath());
    EXPECT_EQ(ObjectStore::defaultStore(), manager->store());
    QStringList classes;
    for (const RecordClassPtr& recordClass : manager->store()->configuration().classes) classes << recordClass->schema.className;
    // Compared as lists, so a class that is added, dropped or moved to another position fails the
    // test.
    EXPECT_EQ(classes, QStringList({"ChallengeActivityModel", "ChallengeAnswerModel", "ChallengeModel", "ContentModel", "ProgramModel",
                                    "RobotModel", "ProgramFileModel", "SampleProgramModel", "LocalMediaInfoModel"}));
    EXPECT_EQ(SqliteConnection(storePath()).userVersion(), ContentSchema::schemaVersion);

    manager.reset();
    EXPECT_EQ(ObjectStore::defaultStore(), nullptr) << "a manager that goes takes its store away";
}

TEST_F(ContentStoreFileTest, AnOldStoreInTheDocumentsFolderIsMovedInWithItsData) {
    seedStore(oldStorePath(), "old");
    auto manager = makeManager();
    ASSERT_NE(manager->store(), nullptr);
    EXPECT_EQ(programIds(manager->store()), QStringList{"old"});
    // Moved and not copied: the old path must be empty afterwards.
    EXPECT_FALSE(QFile::exists(oldStorePath()));
}

TEST_F(ContentStoreFileTest, AnOldFileStaysUntouchedWhenTheNewPlaceIsTakenOrTheFileIsNotOneOfOurStores) {
    // A case lays out the files in prepare and names the program ids that the opened store must
    // then hold.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        QStringList expected;
    };
    const QList<Case> cases = {
        {"both stores",
         [&] {
             seedStore(storePath(), "new");
             // With both places taken, the store at the current path wins, and the old one is
             // neither merged nor removed.
             seedStore(oldStorePath(), "old");
         },
         {"new"}},
        {"notes under the name", [&] { writeFile(oldStorePath(), "my notes"); }, {}},
        {"another application's database",
         [&] {
             QDir().mkpath(documentsFolder());
             // A proper SQLite database with a version number but none of our tables, so being
             // readable by SQLite must not be enough to have it moved in.
             SqliteConnection other(oldStorePath());
             // SQLite records this mode in the file itself, so whoever opens the database later
             // works in it too. The byte comparison below thus covers a look at a file in WAL
             // mode.
             other.scalar("PRAGMA journal_mode = WAL");
             other.setUserVersion(3);
             other.exec("CREATE TABLE notes (text)");
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both folders are emptied first, or the store made in one case would take the new place
        // in the next.
        QDir(dataFolder()).removeRecursively();
        QDir(documentsFolder()).removeRecursively();
        c.prepare();
        // Taken after the case is laid out and before the manager is made, so a difference can
        // only come from the manager.
        const QByteArray before = bytesOf(oldStorePath());
        auto manager = makeManager();
        ASSERT_NE(manager->store(), nullptr);
        // The two foreign files expect no programs: the manager starts an empty store at the
        // current path beside them.
        EXPECT_EQ(programIds(manager->store()), c.expected);
        EXPECT_EQ(bytesOf(oldStorePath()), before);
    }
}

TEST_F(ContentStoreFileTest, ADamagedStoreIsMovedAsideKeptAndANewOneStarted) {
    writeFile(storePath(), "not a database at all");
    MessageCapture warnings(QtWarningMsg);
    auto manager = makeManager();
    ASSERT_NE(manager->store(), nullptr);
    EXPECT_TRUE(programIds(manager->store()).isEmpty());
    EXPECT_EQ(SqliteConnection(storePath()).userVersion(), ContentSchema::schemaVersion);
    const QStringList aside = asideFiles();
    ASSERT_EQ(aside.size(), 1) << aside.join(", ").toStdString();
    // The name carries the date and time, with a Z for UTC, as in
    // "trov.sqlite.aside-20240501T102030Z".
    EXPECT_TRUE(QRegularExpression(R"(^trov\.sqlite\.aside-\d{8}T\d{6}Z$)").match(aside.first()).hasMatch()) << aside.first().toStdString();
    EXPECT_EQ(bytesOf(dataFolder() + "/store/" + aside.first()), "not a database at all");
    EXPECT_EQ(warnings.messages().size(), 1) << warnings.messages().join("\n").toStdString();
}

// A newer version's programs are the user's too: nothing is moved or downgraded, and this
// version keeps nothing (the start-up tells the user before any manager is made).
TEST_F(ContentStoreFileTest, AStoreOfANewerVersionIsLeftAsItIs) {
    seedStore(storePath(), "newer");
    // Seeded at the current version and then raised by one, so the version number alone makes the
    // store count as newer.
    SqliteConnection(storePath()).setUserVersion(ContentSchema::schemaVersion + 1);
    // Read after the version was raised, so that this change is part of the expected bytes.
    const QByteArray before = bytesOf(storePath());
    MessageCapture warnings(QtWarningMsg);
    auto manager = makeManager();
    // There is no store at all in this case, not an empty one, so code that uses the manager must
    // be ready for a null store().
    EXPECT_EQ(manager->store(), nullptr);
    EXPECT_EQ(bytesOf(storePath()), before);
    EXPECT_EQ(SqliteConnection(storePath()).userVersion(), ContentSchema::schemaVersion + 1);
    EXPECT_TRUE(asideFiles().isEmpty());
    ASSERT_EQ(warnings.messages().size(), 1);
    EXPECT_TRUE(warnings.messages().first().contains("newer version")) << warnings.messages().first().toStdString();
}

TEST_F(ContentStoreFileTest, AsideNamesAreNumberedWhenTaken) {
    // A fixed UTC time makes the name predictable: 1 May 2024, 10:20:30 becomes
    // "20240501T102030Z".
    const QDateTime when(QDate(2024, 5, 1), QTime(10, 20, 30), Qt::UTC);
    const QString first = ContentStoreFile::asidePath(storePath(), when);
    EXPECT_EQ(first, storePath() + ".aside-20240501T102030Z");
    // Any file under that name counts as taking it, whatever it holds. The next name for the same
    // second ends in "-2", so two stores put aside within one second do not overwrite each other.
    writeFile(first, "x");
    EXPECT_EQ(ContentStoreFile::asidePath(storePath(), when), first + "-2");
}

}  // namespace
