// The content store as the launch opens it: the file found, opened and checked (no migration
// due), and the user's 1,000 programs read with their robots and files, as a program list shows
// them. The goal is 50 ms for the whole.
#include "app/content/ContentStoreFile.h"
#include "app/content/records/ProgramModel.h"
#include "app/content/records/RobotModelRecord.h"
#include "app/platform/store/ObjectStore.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace kuldar;

constexpr int programCount = 1000;

// A store of the benchmark's own with the programs of a busy classroom user: each with its file
// (a few kilobytes of blocks) and two of the five robots.
class FilledStore {
public:
    FilledStore() {
        const std::unique_ptr<ObjectStore> store = file().open();
        QList<RobotModelList> robotPairs;
        RobotModelList robots;
        for (qint64 identifier = 1; identifier <= 5; ++identifier) {
            auto robot = std::make_shared<RobotModelRecord>();
            robot->setValue(QStringLiteral("identifier"), identifier);
            robot->setValue(QStringLiteral("name"), QStringLiteral("Robot %1").arg(identifier));
            robots.append(robot);
        }
        const QString blocks = QStringLiteral("<block type=\"move\"><field>10</field></block>").repeated(60);
        store->write([&] {
            for (const auto& robot : robots) store->addOrUpdate(robot);
            for (int index = 0; index < programCount; ++index) {
                ProgramModelPtr program = ProgramModel::initWithTitle(QStringLiteral("Program %1").arg(index), index % 3, false);
                program->setIdentifier(QString::number(10000 + index));
                program->setContentDescription(QStringLiteral("What program %1 does").arg(index));
                ProgramFileModelPtr programFile = program->programFile();
                programFile->setLocalId(program->localId());
                programFile->setData(blocks);
                program->setRobots({robots[index % 5], robots[(index + 1) % 5]});
                store->addOrUpdate(program);
            }
        });
    }
    ContentStoreFile file() const { return ContentStoreFile(folder_.filePath(QStringLiteral("data")), folder_.filePath(QStringLiteral("documents"))); }

private:
    QTemporaryDir folder_;
};

void BM_OpenTheStoreAndLoadTheUsersPrograms(benchmark::State& state) {
    const FilledStore filled;
    for (auto _ : state) {
        const std::unique_ptr<ObjectStore> store = filled.file().open();
        const StoreResults programs = store->objects(QStringLiteral("ProgramModel")).sorted({{QStringLiteral("modifiedDate"), false}});
        qsizetype bytes = 0;
        for (qsizetype index = 0; index < programs.count(); ++index) {
            const auto program = std::static_pointer_cast<ProgramModel>(programs.at(index));
            bytes += program->title().value_or(QString()).size();
            bytes += program->robots().size();
            if (const ProgramFileModelPtr programFile = program->programFile()) bytes += programFile->data().value_or(QString()).size();
        }
        if (programs.count() != programCount) state.SkipWithError("the programs were not all stored");
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * programCount);
}
BENCHMARK(BM_OpenTheStoreAndLoadTheUsersPrograms)->Unit(benchmark::kMillisecond);

}  // namespace
