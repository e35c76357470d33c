// A content list of 1,000 of the user's programs read from the content store, as My Programs
// shows them: the list screen is made and loaded, its first frame drawn, then it is scrolled to its
// end a screenful at a time with a frame drawn at each stop. Cards are made only for the items in
// view and come back from the reuse pool as the list scrolls, so the cost of a screenful should
// not grow with the length of the list. Offscreen, on a manual main queue. Beside the time of the
// whole, each frame's CPU time (the main thread's, from the scroll to the picture drawn) is counted:
// its mean ("frame_cpu_ms"), the longest ("longest_frame_cpu_ms", the first frame apart, which is
// "first_frame_cpu_ms") and how many took longer than 16 ms ("frames_over_16_ms"). Goal: no frame
// of the scroll over 16 ms.
#include "app/browse/lists/ContentCollectionDataSource.h"
#include "app/browse/lists/ContentCollectionViewCell.h"
#include "app/browse/lists/ContentCollectionViewController.h"
#include "app/browse/lists/ContentListLayouts.h"
#include "app/content/ContentStoreFile.h"
#include "app/content/records/ProgramModel.h"
#include "app/platform/Animator.h"
#include "app/platform/HeapTuning.h"
#include "app/platform/Resources.h"
#include "app/platform/Window.h"
#include "app/platform/store/ObjectStore.h"
#include "app/platform/store/StoreResults.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "link/platform/ManualQueue.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>

#include <benchmark/benchmark.h>

namespace {

using namespace kuldar;

constexpr int programCount = 1000;

// The stored programs, newest first, each on the card of the user's own programs.
class StoredPrograms : public ContentCollectionDataSource {
public:
    explicit StoredPrograms(ObjectStore& store) : store_(store) {}

    std::optional<QFuture<void>> refreshData(const FilterModel& filter, bool showLoading) override {
        ContentCollectionDataSource::refreshData(filter, showLoading);
        programs_.clear();
        const StoreResults stored = store_.objects(programModelClassName);
        for (qsizetype index = 0; index < stored.count(); ++index)
            programs_.append(std::dynamic_pointer_cast<ProgramModel>(stored.at(index)));
        stopLoadingWithError(std::nullopt, true);
        return std::nullopt;
    }
    int numberOfItems() const override { return int(programs_.size()); }
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& grid, const IndexPath& path) override {
        if (CollectionViewCell* cell = ContentCollectionDataSource::cellForItemAtIndexPath(grid, path)) return cell;
        auto* card = static_cast<ContentCollectionViewCell*>(grid.dequeueReusableCell(ContentCollectionViewCell::reuseIdentifier, path));
        if (card && path.row < programs_.size()) card->configureForMyProgram(programs_[path.row], false, false);
        return card;
    }

private:
    ObjectStore& store_;
    QList<ProgramModelPtr> programs_;
};

class ProgramList : public ContentCollectionViewController {
public:
    explicit ProgramList(ObjectStore& store) : store_(store) { setNetworkCheck([] { return true; }); }
    ContentCollectionDataSource* setupDataSources() override {
        ContentCollectionViewController::setupDataSources();
        collectionView()->registerClass<ContentCollectionViewCell>(ContentCollectionViewCell::reuseIdentifier);
        auto* source = new StoredPrograms(store_);
        source->needFilter = true;
        return source;
    }
    bool shouldLoadMoreItems() override { return false; }

private:
    ObjectStore& store_;
};

void storePrograms(ObjectStore& store) {
    store.write([&] {
        for (int index = 0; index < programCount; ++index) {
            auto program = ProgramModel::initWithTitle(QStringLiteral("Program %1").arg(index), index % 3, false);
            program->setAssetInfo(nullptr);
            program->setDatabaseStatus(index % 10 == 0 ? 1 : 0);
            store.addOrUpdate(program);
        }
    });
}

double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// As the running event loop would: what is due, the deletions asked for, then the frame, drawn
// again into the one picture as a window draws into the one backing store it keeps (a new picture
// at each frame would be 4 MB of memory the system hands out anew, a cost of the bench's alone).
void drawFrame(Window& window, ManualQueue& queue, QImage& picture) {
    queue.runUntilIdle();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (picture.size() != window.size()) picture = QImage(window.size(), QImage::Format_ARGB32_Premultiplied);
    window.render(&picture);
    benchmark::DoNotOptimize(picture);
}

void BM_ProgramListLoadedAndScrolledToItsEnd(benchmark::State& state) {
    ManualQueue queue;
    MainQueue::install(&queue);
    Animator::setMode(Animator::Mode::Immediate);
    QTemporaryDir folder;
    const std::unique_ptr<ObjectStore> store = ContentStoreFile(folder.filePath("data"), folder.filePath("documents")).open();
    ObjectStore::setDefaultStore(store.get());
    storePrograms(*store);
    QImage picture;
    int frames = 0;
    double firstFrames = 0;
    double scrollFrames = 0;
    double longest = 0;
    int scrolled = 0;
    int overBudget = 0;
    for (auto _ : state) {
        Window window;
        window.resize(1280, 800);
        auto* list = new ProgramList(*store);
        window.setRootViewController(list);
        window.show();
        const double start = threadCpuMilliseconds();
        list->loadViewIfNeeded();
        drawFrame(window, queue, picture);
        firstFrames += threadCpuMilliseconds() - start;
        ++frames;
        QScrollBar* bar = list->collectionView()->verticalScrollBar();
        while (bar->value() < bar->maximum()) {
            const double frameStart = threadCpuMilliseconds();
            bar->setValue(bar->value() + list->collectionView()->viewport()->height());
            drawFrame(window, queue, picture);
            const double frame = threadCpuMilliseconds() - frameStart;
            scrollFrames += frame;
            longest = std::max(longest, frame);
            if (frame > 16) ++overBudget;
            ++frames;
            ++scrolled;
        }
        window.setRootViewController(nullptr);
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    state.counters["first_frame_cpu_ms"] = firstFrames / double(state.iterations());
    state.counters["frame_cpu_ms"] = scrolled > 0 ? scrollFrames / scrolled : 0;
    state.counters["longest_frame_cpu_ms"] = longest;
    state.counters["frames_over_16_ms"] = overBudget;
    ObjectStore::setDefaultStore(nullptr);
    Animator::setMode(Animator::Mode::Real);
    MainQueue::install(nullptr);
}
BENCHMARK(BM_ProgramListLoadedAndScrolledToItsEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// Widgets need the application object of the widget kind; the list draws offscreen.
int main(int argc, char** argv) {
    HeapTuning::apply();  // as the application's own main
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
    ResourceBundleLoader::loadNative({QStringLiteral("en")});
    ContentListLayouts::registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
