/*
 * Checks what clearing data at sign-out removes and what it leaves, both in the store and in the
 * manager's queues. The first test fills the store with several kinds of record, clears, and
 * compares the keys that remain. The second keeps one operation under way in each of two queues,
 * so that others are still waiting when the clear happens, and then lets them go to see which ones
 * run. Sensor data lives in a separate database, which the tests move to a folder of their own.
 */
#include "tests/app/content/ContentFixture.h"

#include "app/content/challenges/ChallengeModel.h"
#include "app/content/operations/ContentOperationOf.h"
#include "app/content/records/ChallengeAnswerModel.h"
#include "app/content/records/LocalMediaInfoModel.h"
#include "app/content/records/ProgramModel.h"
#include "app/content/records/RobotModelRecord.h"
#include "app/content/records/SampleProgramModel.h"
#include "app/drive/sensors/SensorStore.h"
#include "app/platform/store/SqliteConnection.h"

using namespace kuldar;
using namespace kuldar::test;

namespace {

// Waits in a queue; says whether its owner may drop it and whether it ran.
class QueuedOperation : public ContentOperationOf<void> {
public:
    // With holds set, the operation starts but does not end until the test calls finish, which
    // keeps it under way for as long as needed.
    explicit QueuedOperation(bool cancellable, bool holds = false) : cancellable_(cancellable), holds_(holds) {}
    bool isCancellable() const override { return cancellable_; }
    // Settles the promise before completing the operation, so anyone told of the completion finds
    // a result already there.
    void finish() {
        resolve();
        complete();
    }
    bool ran = false;

protected:
    void run() override {
        ran = true;
        if (!holds_) finish();
    }

private:
    bool cancellable_;
    bool holds_;
};

class ClearDataTest : public ContentFixture {
protected:
    // Points the sensor store at the test's folder, and TearDown puts the default back. The
    // directory is set through a static call, so it would otherwise carry over into later tests.
    void SetUp() override { SensorStore::setDirectory(path("sensors")); }
    void TearDown() override { SensorStore::setDirectory(SensorStore::defaultDirectory()); }

    template <class T>
    static std::shared_ptr<T> keyed(const QString& localId, const std::optional<QString>& identifier) {
        auto record = std::make_shared<T>();
        record->setLocalId(localId);
        record->setIdentifier(identifier);
        return record;
    }
    static ProgramFileModelPtr file(const QString& localId) {
        auto made = ProgramFileModel::init();
        made->setLocalId(localId);
        return made;
    }
    // Reads one field of every record of a class, by name, as text. The result is sorted so that
    // comparisons do not depend on the order in which the store lists its records.
    static QStringList keys(ObjectStore& store, const QString& className, const QString& key = "localId") {
        QStringList found;
        const StoreResults all = store.objects(className);
        for (qsizetype i = 0; i < all.count(); ++i) found << all.at(i)->value(key).toString();
        found.sort();
        return found;
    }
};

TEST_F(ClearDataTest, SignOutDeletesTheUsersProgramsAndTheirFilesButKeepsTheTutorialAndTheRest) {
    auto manager = makeManager();
    ObjectStore& store = *manager->store();
    store.write([&] {
        // Four programs cover the cases: two with a service identifier, one of them without a
        // file, one that has no identifier yet, and the tutorial. Each gets a picture named after
        // its localId, so a leftover can be traced to its program.
        for (const auto& [localId, identifier, withFile] : QList<std::tuple<QString, std::optional<QString>, bool>>{
                 {"mine", "7", true}, {"fileless", "8", false}, {"unsent", std::nullopt, true}, {"tutorial", "tutorial", true}}) {
            ProgramModelPtr program = keyed<ProgramModel>(localId, identifier);
            if (withFile) program->setProgramFile(file(localId));
            program->setLocalMedia(LocalMediaInfoModel::initWithPath(localId + ".jpg", {}, 0));
            store.addOrUpdate(program);
        }
        // Shares the identifier "tutorial" with a program but has its own localId and file, so the
        // check on files can tell the two apart.
        auto sample = keyed<SampleProgramModel>("sample", QString("tutorial"));
        sample->setProgramFile(file("sample"));
        store.addOrUpdate(sample);
        auto challenge = std::make_shared<ChallengeModel>();
        challenge->setIdentifier("c1");
        store.addOrUpdate(challenge);
        auto answer = std::make_shared<ChallengeAnswerModel>();
        answer->setIdentifier("a1");
        store.addOrUpdate(answer);
        auto robot = std::make_shared<RobotModelRecord>();
        robot->setValue("identifier", 3);
        store.addOrUpdate(robot);
    });
    SensorStore::open();
    // Writes through a connection of its own, past the store's code, and needs the table to exist,
    // hence the open before it.
    SqliteConnection(SensorStore::filePath()).exec("INSERT INTO RobotPositionData (programId) VALUES ('mine')");
    // Sets a container first, so the null expected afterwards is a change and not the starting
    // state.
    manager->setUserPrograms(std::make_shared<ProgramContainerModel>());

    manager->clearData();

    EXPECT_EQ(manager->userPrograms(), nullptr);
    EXPECT_EQ(keys(store, "ProgramModel"), QStringList{"tutorial"});
    // "mine" and "unsent" lose their files along with their programs; the sample's file stays
    // although it belongs to no ProgramModel.
    EXPECT_EQ(keys(store, "ProgramFileModel"), QStringList({"sample", "tutorial"}));
    EXPECT_EQ(keys(store, "LocalMediaInfoModel", "path"), QStringList{"tutorial.jpg"}) << "no picture is left without its program";
    EXPECT_EQ(keys(store, "SampleProgramModel"), QStringList{"sample"});
    EXPECT_EQ(keys(store, "ChallengeModel", "identifier"), QStringList{"c1"});
    EXPECT_EQ(keys(store, "ChallengeAnswerModel", "identifier"), QStringList{"a1"});
    // The identifier was stored as the number 3, and the helper turns it into "3".
    EXPECT_EQ(keys(store, "RobotModel", "identifier"), QStringList{"3"});
    EXPECT_EQ(SqliteConnection(SensorStore::filePath()).scalar("SELECT count(*) FROM RobotPositionData").toInt(), 1)
        << "the sensor store has a sign-out step of its own";
}

TEST_F(ClearDataTest, OnlyCancellableOperationsWaitingInTheContentQueueAreCancelled) {
    auto manager = makeManager();
    // Started first and held open, so the two operations behind it are still waiting when the data
    // is cleared.
    auto running = std::make_shared<QueuedOperation>(true, true);
    auto listLoad = std::make_shared<QueuedOperation>(true);
    auto upload = std::make_shared<QueuedOperation>(false);
    // The same arrangement in the download queue. The waiting download is cancellable, so if it
    // survives, that is due to its queue and not to its own answer.
    auto downloadRunning = std::make_shared<QueuedOperation>(false, true);
    auto download = std::make_shared<QueuedOperation>(true);
    for (const auto& operation : {running, listLoad, upload}) manager->contentOperationQueue().addOperation(operation);
    for (const auto& operation : {downloadRunning, download}) manager->downloadFileQueue().addOperation(operation);
    QFuture<void> listLoaded = listLoad->promise();
    settle();
    // Stops the test here if the two holding operations have not started, since the checks below
    // would then prove nothing.
    ASSERT_TRUE(running->ran && downloadRunning->ran);

    manager->clearData();
    settle();
    EXPECT_TRUE(listLoad->isCancelled());
    EXPECT_TRUE(running->isCancelled()) << "the one under way decides for itself";
    EXPECT_FALSE(upload->isCancelled());
    EXPECT_FALSE(download->isCancelled()) << "the download queue is left alone";

    // Frees both queues. The upload and the download must now run, while the cancelled list load
    // must not, even though its turn has come.
    running->finish();
    downloadRunning->finish();
    settle();
    EXPECT_FALSE(listLoad->ran);
    EXPECT_TRUE(upload->ran);
    EXPECT_TRUE(download->ran);
    // A cancelled operation still has to settle its promise; without this check the wait below
    // could block for good.
    ASSERT_TRUE(listLoaded.isFinished());
    try {
        // Waiting on a future that holds an exception throws it again, so reaching the next line
        // means the promise was resolved normally.
        listLoaded.waitForFinished();
        ADD_FAILURE() << "the list load was not rejected";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), -999);
    }
}

}  // namespace
