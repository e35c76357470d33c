// A page of 50 of the user's programs as the service sends it: the reply read and merged into the
// content store in one write transaction, as a list load does; a forced load also drops the 50
// stored programs the page does not list. The goal is 20 ms for the page.
#include "app/content/ContentStoreFile.h"
#include "app/content/UserProgramsOperation.h"
#include "app/platform/store/ObjectStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace kuldar;

constexpr int pageSize = 50;

// The reply's bytes: programs with the fields the service fills, two robots and four image sizes.
QByteArray pageReply(int firstIdentifier) {
    QJsonArray results;
    for (int index = 0; index < pageSize; ++index) {
        const QString identifier = QString::number(firstIdentifier + index);
        QJsonArray images;
        for (const char* size : {"large", "regular", "small", "thumbnail"})
            images.append(QJsonObject{{size, QJsonObject{{"image_url", "https://cdn.example.invalid/" + identifier + ".png"}, {"width", 640}, {"height", 480}}}});
        results.append(QJsonObject{{"id", identifier},
                                   {"title", "Program " + identifier},
                                   {"description", QString("What program %1 does, told at some length.").arg(identifier)},
                                   {"program", "https://cdn.example.invalid/programs/" + identifier + ".lab"},
                                   {"thumbnail", "https://cdn.example.invalid/thumbs/" + identifier + ".png"},
                                   {"program_type", "text"},
                                   {"public", index % 2 == 0},
                                   {"created_date", "2026-11-02T10:00:00.00000Z"},
                                   {"modified_date", "2026-12-01T09:30:00.00000Z"},
                                   {"robots", QJsonArray{QJsonObject{{"id", 9}, {"name", "Kest"}}, QJsonObject{{"id", 7}, {"name", "Zuno"}}}},
                                   {"images", images}});
    }
    return QJsonDocument(QJsonObject{{"count", 500}, {"next", "https://api.example.invalid/api/v1/programs/?page=2"}, {"results", results}})
        .toJson(QJsonDocument::Compact);
}

void mergeReply(const QByteArray& reply, bool forceLoad) {
    UserProgramsOperation::mergePage(*ProgramContainerModel::fromJson(QJsonDocument::fromJson(reply).object()), forceLoad);
}

// range(0): 0, a page of programs new here; 1, the same page again, every program known; 2, the
// known page loaded forced over 50 other stored programs.
void BM_UserProgramPageParsedAndStored(benchmark::State& state) {
    QTemporaryDir folder;
    const std::unique_ptr<ObjectStore> store = ContentStoreFile(folder.filePath("data"), folder.filePath("documents")).open();
    ObjectStore::setDefaultStore(store.get());
    const bool known = state.range(0) >= 1;
    const bool forced = state.range(0) == 2;
    int first = 1000;
    if (known) mergeReply(pageReply(first), false);
    for (auto _ : state) {
        state.PauseTiming();
        if (!known) first += pageSize;
        if (forced) mergeReply(pageReply(5000), false);
        const QByteArray reply = pageReply(first);
        state.ResumeTiming();
        const auto page = ProgramContainerModel::fromJson(QJsonDocument::fromJson(reply).object());
        UserProgramsOperation::mergePage(*page, forced);
        benchmark::DoNotOptimize(page);
    }
    if (store->objects(QStringLiteral("ProgramModel")).count() < pageSize) state.SkipWithError("the page was not stored");
    state.SetItemsProcessed(state.iterations() * pageSize);
    ObjectStore::setDefaultStore(nullptr);
}
BENCHMARK(BM_UserProgramPageParsedAndStored)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
