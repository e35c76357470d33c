// The user's programs as My Programs selects them, over 1,000 stored programs: a keyword found in
// the title, description, owner or creator (ignoring case) together with one robot among each
// program's robots, sorted newest first; and the live list renewed after one program is saved.
// On a manual main queue, as the tests run it.
#include "app/browse/lists/UserProgramDataSource.h"
#include "app/content/ContentStoreFile.h"
#include "app/content/records/RobotModelRecord.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "link/platform/ManualQueue.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace kuldar;

constexpr int programCount = 1000;
const char* const words[] = {"Maze", "Dance", "Light", "Race", "Draw"};

// Counts the renewals of its live list.
class CountingPrograms : public UserProgramDataSource {
public:
    CountingPrograms() { setNetworkCheck([] { return true; }); }
    void reloadFeedWithError(const std::optional<Error>& error) override {
        ++renewals;
        UserProgramDataSource::reloadFeedWithError(error);
    }
    int renewals = 0;
};

// Every fifth program has "maze" in its title; robots 3, 7 and 9 in turn, some programs two.
void storePrograms(ObjectStore& store) {
    store.write([&] {
        for (int index = 0; index < programCount; ++index) {
            auto program = ProgramModel::initWithTitle(QStringLiteral("%1 %2").arg(QString::fromLatin1(words[index % 5])).arg(index), 0, false);
            program->setAssetInfo(nullptr);
            program->setIdentifier(QString::number(index));
            program->setValue(QStringLiteral("contentDescription"), QStringLiteral("What program %1 does, told at some length.").arg(index));
            program->setProgramType(QStringLiteral("text"));
            program->setModifiedDate(QDateTime(QDate(2026, 1, 1), QTime(0, 0)).addSecs(index * 60));
            QList<RecordPtr> robots;
            for (const qint64 identifier : {qint64(3 + 2 * (index % 3)), qint64(index % 4 == 0 ? 9 : 3)}) {
                auto robot = std::make_shared<RobotModelRecord>();
                robot->setValue(QStringLiteral("identifier"), identifier);
                robots.append(robot);
            }
            program->setList(QStringLiteral("robots"), robots);
            store.addOrUpdate(program);
        }
    });
}

FilterModel mazesOnRobotSeven() {
    FilterModel filter;
    filter.keyword = QStringLiteral("MAZE");
    filter.robotSelected = 7;
    return filter;
}

struct Rig {
    Rig() {
        MainQueue::install(&queue);
        store = ContentStoreFile(folder.filePath("data"), folder.filePath("documents")).open();
        ObjectStore::setDefaultStore(store.get());
        storePrograms(*store);
    }
    ~Rig() {
        ObjectStore::setDefaultStore(nullptr);
        MainQueue::install(nullptr);
    }
    ManualQueue queue;
    QTemporaryDir folder;
    std::unique_ptr<ObjectStore> store;
};

void BM_KeywordAndRobotQuery(benchmark::State& state) {
    Rig rig;
    const FilterModel filter = mazesOnRobotSeven();
    qsizetype found = 0;
    for (auto _ : state) {
        CountingPrograms source;
        source.performSortedFetchWithFilterModel(&filter);
        found = source.programs.size();
    }
    state.counters["found"] = double(found);
}
BENCHMARK(BM_KeywordAndRobotQuery)->Unit(benchmark::kMillisecond);

// One program renamed and saved, until the live list has been renewed with it.
void BM_LiveListAfterOneSave(benchmark::State& state) {
    Rig rig;
    const FilterModel filter = mazesOnRobotSeven();
    CountingPrograms source;
    source.performSortedFetchWithFilterModel(&filter);
    const auto edited = std::dynamic_pointer_cast<ProgramModel>(
        rig.store->objects(programModelClassName, QStringLiteral("identifier == %@"), {QStringLiteral("5")}).at(0));
    int edit = 0;
    for (auto _ : state) {
        const int before = source.renewals;
        rig.store->write([&] { edited->setTitle(QStringLiteral("Maze %1").arg(++edit)); });
        while (source.renewals == before) {
            QCoreApplication::processEvents();
            rig.queue.runUntilIdle();
        }
    }
    state.counters["listed"] = double(source.programs.size());
}
BENCHMARK(BM_LiveListAfterOneSave)->Unit(benchmark::kMillisecond);

}  // namespace
