/*
 * Runs the start's gate over real store files in a temporary folder and puts each one through
 * missing, busy, locked, faulty, newer and corrupt conditions. Each run seeds both stores, spoils
 * one with `prepare`, lets ten seconds pass on a manual queue and checks the messages and the
 * bytes on disk. `release` then removes the obstacle, the messages are answered, and the program
 * seeded at the start is counted in the store left held. The order matters: the seeding
 * connections must be closed before a file is spoiled or compared.
 */
#include "app/content/ContentSchema.h"
#include "app/content/ContentStoreFile.h"
#include "app/content/ContentStoreOpening.h"
#include "app/content/records/ProgramModel.h"
#include "app/drive/sensors/SensorStore.h"
#include "app/platform/store/ObjectStore.h"
#include "app/shell/startup/StoreOpenGate.h"
#include "app/shell/startup/StoreOpenMessages.h"
#include "link/platform/ManualQueue.h"
#include "tests/app/shell/startup/FaultySqliteFiles.h"
#include "tests/app/shell/startup/RecordingStorePresenter.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/OtherSqliteProgram.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kuldar;
using namespace kuldar::test;
using namespace std::chrono_literals;

namespace {

enum class Condition { Missing, AnotherWriter, AnotherWriterOneSecond, LockedOneSecond, LockedForEver, ReadOnlyDisk, DiskFullOnFirstWrite, NoPermission, NewerSchema, CorruptHeader };
enum class Store { Programs, Sensors };

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using OtherProgram = OtherSqliteProgram;

class StoreOpenOutcomesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        MainQueue::install(&queue);
    }
    void TearDown() override {
        // The opened programs' store and the sensors' connection outlive the gate, so both are let
        // go here, before the queue is uninstalled.
        ContentStoreOpening::releaseHeld();
        SensorStore::closeThreadConnection();
        MainQueue::install(nullptr);
    }

    void useFolder(const QString& name) {
        data = folder.filePath(name);
        QDir().mkpath(data);
        // The old connection belongs to the last folder's file, so it is closed before the
        // directory changes; the next open then uses the new folder.
        SensorStore::closeThreadConnection();
        SensorStore::setDirectory(data);
    }
    ContentStoreFile contentFile() const { return ContentStoreFile(data, data + "/documents"); }
    QString pathOf(Store store) const { return store == Store::Programs ? contentFile().path() : SensorStore::filePath(); }

    // Each store as an earlier start left it: the user's program in one, the sensor file in the other.
    void seed() {
        // Uses the real opening code, so the file has the schema the gate will expect, and leaves
        // one program in it whose presence later shows that the user's data survived.
        std::unique_ptr<ObjectStore> programs = ContentStoreOpening::tryOpen(contentFile(), QDateTime::currentDateTimeUtc()).store;
        ASSERT_NE(programs, nullptr);
        ProgramModelPtr program = ProgramModel::initWithTitle("Mine", 0, false);
        program->setLocalId("mine");
        programs->write([&] { programs->addOrUpdate(program); });
        // Closes the store before the test goes on; an open connection could stand in the way of
        // the conditions and of the byte comparison.
        programs.reset();
        ASSERT_TRUE(SensorStore::openAtStartUp().isOpen());
        SensorStore::closeThreadConnection();
    }
    void prepare(Condition condition, Store store) {
        const QString path = pathOf(store);
        // For a full disk the file is removed as well, so that opening has to create it and meets
        // the fault on its first write.
        if (condition == Condition::Missing || condition == Condition::DiskFullOnFirstWrite) QFile::remove(path);
        // One version above the current schema is the smallest number that counts as newer for the
        // programs.
        if (condition == Condition::NewerSchema) OtherProgram::setUserVersion(path, store == Store::Programs ? ContentSchema::schemaVersion + 1 : 7);
        if (condition == Condition::CorruptHeader) {
            QFile file(path);
            // WriteOnly truncates, so the whole file becomes 4096 bytes of `x`, with no SQLite
            // header left. The test later looks for exactly these bytes in the file kept aside.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'x'));
        }
        if (condition == Condition::AnotherWriter || condition == Condition::AnotherWriterOneSecond)
            other = std::make_unique<OtherProgram>(path, false);
        // The flag sets the two kinds of busy apart: true here for a locked file, false above for
        // a program that is writing.
        if (condition == Condition::LockedForEver || condition == Condition::LockedOneSecond) other = std::make_unique<OtherProgram>(path, true);
        // Still held at the try of the first second, so the HUD shows.
        if (condition == Condition::LockedOneSecond || condition == Condition::AnotherWriterOneSecond)
            queue.postAfter(1s + 1ms, [this] { other->close(); });
        using Fault = FaultySqliteFiles::Fault;
        if (condition == Condition::ReadOnlyDisk) faults = std::make_unique<FaultySqliteFiles>(path, Fault::ReadOnlyDisk);
        if (condition == Condition::DiskFullOnFirstWrite) faults = std::make_unique<FaultySqliteFiles>(path, Fault::DiskFull);
        if (condition == Condition::NoPermission) faults = std::make_unique<FaultySqliteFiles>(path, Fault::NoPermission);
    }
    // Ends whatever stood in the way.
    void release() {
        // The delayed task from `prepare` calls `close` through `other`, so this may run only
        // after the queue has passed 1.001 s; the test advances ten seconds first.
        other.reset();
        faults.reset();
    }
    QFuture<void> runGate() {
        // The programs' callback reads `data` through `contentFile` at each try, so the folder
        // must stay the same for as long as this gate is in use.
        gate = std::make_unique<StoreOpenGate>(
            [this] {
                return ContentStoreOpening::tryOpenAtStartUp(contentFile(), QDateTime::currentDateTimeUtc());
            },
            [] { return SensorStore::openAtStartUp(); }, presenter);
        return gate->open();
    }
    QStringList asideFiles(Store store) const {
        const QFileInfo file(pathOf(store));
        return file.dir().entryList({file.fileName() + ".aside-*"}, QDir::Files);
    }
    // Takes the store the start left held and closes it on return. The result is -1 when none is
    // held, which keeps a start that opened nothing apart from an empty store, which gives 0.
    qsizetype heldPrograms() {
        std::unique_ptr<ObjectStore> store = ContentStoreOpening::takeHeld(contentFile().path());
        return store ? store->objects("ProgramModel").count() : -1;
    }

    QTemporaryDir folder;
    QString data;
    ManualQueue queue;
    RecordingStorePresenter presenter;
    std::unique_ptr<OtherProgram> other;
    std::unique_ptr<FaultySqliteFiles> faults;
    std::unique_ptr<StoreOpenGate> gate;
    MessageCapture warnings{QtWarningMsg};
};

// Every open outcome of both stores: what the user is told, and that nothing of the user's is
// moved, changed or lost unless SQLite calls the file damaged (then it is kept aside whole).
TEST_F(StoreOpenOutcomesTest, EachOutcomeOfBothStoresLeavesTheFileAndTellsTheUserWhatToDo) {
    const struct {
        const char* name;
        Condition condition;
        const char* words;  // what the user is told; none: opened without a word
        bool waited;
    } cases[] = {
        {"missing file", Condition::Missing, nullptr, false},
        // The start waits for a writer, rather than writing nothing in the store it holds.
        {"another program writing for a second", Condition::AnotherWriterOneSecond, nullptr, true},
        {"another program writing for ever", Condition::AnotherWriter, "in use by another program", true},
        {"locked for a second", Condition::LockedOneSecond, nullptr, true},
        {"locked for ever", Condition::LockedForEver, "in use by another program", true},
        {"read-only disk", Condition::ReadOnlyDisk, "cannot be written", false},
        {"disk full on the first write", Condition::DiskFullOnFirstWrite, "is full", false},
        {"no permission", Condition::NoPermission, "may not read or write", false},
        {"newer schema", Condition::NewerSchema, "newer version", false},
        {"corrupt header", Condition::CorruptHeader, ".aside-", false},
    };
    int run = 0;
    for (const Store store : {Store::Programs, Store::Sensors}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(store == Store::Programs ? "programs: " : "sensors: ") + c.name);
            // Each run gets a folder of its own, numbered from 1, so files kept aside or damaged
            // in one case cannot be counted in another.
            useFolder(QString::number(++run));
            seed();
            // Read after seeding and before `prepare`, so it shows the file as the user left it.
            const QByteArray before = bytesOf(pathOf(store));
            presenter = {};
            prepare(c.condition, store);
            // The capture gathers warnings over all the runs, so only the difference from this
            // count belongs to the present one.
            const int waitsLogged = warnings.count("samples are not recorded until it is free");
            QFuture<void> opened = runGate();
            // Long enough for both ends of a wait: a lock freed at 1.001 s is still there at the
            // try of 1 s and gone at that of 1.25 s, and one held for ever reaches the question at
            // ten seconds.
            queue.advance(10s);
            EXPECT_EQ(!presenter.of("waiting").isEmpty(), c.waited);
            // The start looks again and again while it waits; the log says so once.
            EXPECT_LE(warnings.count("samples are not recorded until it is free") - waitsLogged, 1);

            const bool damaged = c.condition == Condition::CorruptHeader;
            const bool busy = c.condition == Condition::LockedForEver || c.condition == Condition::AnotherWriter;
            // Decides between a question and a notice. A read-only disk asks for the programs but
            // only tells for the sensors; a lock held for ever asks for both; a corrupt file only
            // tells, as it is moved aside and a new one takes its place.
            const bool stopsTheStart = c.words && !damaged && (store == Store::Programs || busy);
            if (!c.words) {
                EXPECT_TRUE(opened.isFinished());
                EXPECT_TRUE(presenter.of("ask").isEmpty() && presenter.of("tell").isEmpty()) << presenter.events.join("\n").toStdString();
            } else {
                const QString shown = presenter.events.isEmpty() ? QString() : presenter.events.last();
                EXPECT_TRUE(shown.startsWith(stopsTheStart ? "ask: " : "tell: ")) << shown.toStdString();
                EXPECT_TRUE(shown.contains(c.words)) << shown.toStdString();
                // Even a mere notice holds the start until it is acknowledged, which happens
                // further down.
                EXPECT_FALSE(opened.isFinished());
            }
            if (damaged) {
                ASSERT_EQ(asideFiles(store).size(), 1);
                // The aside file must hold the damaged bytes unchanged, so that nothing is lost by
                // a repair.
                EXPECT_EQ(bytesOf(QFileInfo(pathOf(store)).dir().filePath(asideFiles(store).first())), QByteArray(4096, 'x'));
            } else {
                EXPECT_TRUE(asideFiles(store).isEmpty());
                // These three are left out because `prepare` itself changed the file: two removed
                // it and one rewrote its version, so it differs from `before` whatever the start
                // does.
                if (c.condition != Condition::Missing && c.condition != Condition::DiskFullOnFirstWrite && c.condition != Condition::NewerSchema) {
                    EXPECT_EQ(bytesOf(pathOf(store)), before) << "left as it was";
                }
            }

            // Whatever stood in the way gone, Try Again opens the programs with the user's own.
            release();
            if (presenter.isAsking()) presenter.answer(true);
            while (presenter.isTelling()) presenter.acknowledge();
            // `release` frees locks and faults but leaves the version in the file, so the programs
            // are refused again. The sensors' newer file does not come here: its notice is
            // acknowledged and the start goes on.
            if (c.condition == Condition::NewerSchema && store == Store::Programs) {
                EXPECT_FALSE(opened.isFinished()) << "a newer version's store is never downgraded";
                continue;
            }
            EXPECT_TRUE(opened.isFinished());
            // The seeded program is gone only where `prepare` removed or overwrote the programs'
            // file. In every sensor run the programs are untouched, so the count must be 1.
            const bool programsLost = store == Store::Programs && (damaged || c.condition == Condition::Missing ||
                                                                   c.condition == Condition::DiskFullOnFirstWrite);
            EXPECT_EQ(heldPrograms(), programsLost ? 0 : 1);
            // The gate goes before the next run changes the folder its callback reads.
            gate.reset();
        }
    }
}

}  // namespace
