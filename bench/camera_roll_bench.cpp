// A recording session's camera roll of 300 library items: set-up to the first frame, and a scroll
// from top to bottom once every thumbnail is in the cells' cache. Offscreen, on a manual main
// queue; the library is a temporary folder of real pictures.
#include "app/activities/media/CameraRollViewController.h"
#include "app/activities/steps/StepUploadLocalImageCell.h"
#include "app/platform/Animator.h"
#include "app/platform/PhotoLibrary.h"
#include "app/platform/Resources.h"
#include "app/platform/Window.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/views/ImageView.h"
#include "link/platform/ManualQueue.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace kuldar;

constexpr int itemCount = 300;

// 300 pictures of 640 by 480, newest first as the recorder hands them over.
QList<PhotoAsset> libraryItems(const QTemporaryDir& folder) {
    QImage picture(640, 480, QImage::Format_RGB32);
    for (int index = 0; index < itemCount; ++index) {
        picture.fill(QColor::fromHsv(index % 360, 180, 220));
        picture.save(QDir(folder.path()).filePath(QStringLiteral("IMG_%1.jpg").arg(index, 4, 10, QLatin1Char('0'))));
    }
    PhotoLibrary library(folder.path());
    QList<PhotoAsset> assets = library.fetchAssets(PhotoFetchFilter::All).assets();
    std::reverse(assets.begin(), assets.end());
    return assets;
}

void settle(ManualQueue& queue) {
    QCoreApplication::processEvents();
    queue.runUntilIdle();
}

bool visibleThumbnailsShown(CollectionView& grid) {
    for (const IndexPath& path : grid.visibleIndexPaths()) {
        auto* cell = qobject_cast<StepUploadLocalImageCell*>(grid.cellForItemAtIndexPath(path));
        if (!cell || cell->imageView()->image().isNull()) return false;
    }
    return true;
}

struct Roll {
    Window window;
    CameraRollViewController* grid = nullptr;

    explicit Roll(const QList<PhotoAsset>& assets) {
        window.resize(1024, 768);
        grid = new CameraRollViewController;
        window.setRootViewController(new NavigationController(grid));
        grid->setCameraRoll(assets);
        window.show();
    }
    ~Roll() { window.setRootViewController(nullptr); }
};

// Waits (on the event loop, not measured against) until the cells in view show their thumbnails.
void waitForThumbnails(ManualQueue& queue, CollectionView& grid) {
    QElapsedTimer guard;
    guard.start();
    while (!visibleThumbnailsShown(grid) && guard.elapsed() < 30000) settle(queue);
}

void BM_CameraRollToFirstFrame(benchmark::State& state) {
    QTemporaryDir folder;
    const QList<PhotoAsset> assets = libraryItems(folder);
    ManualQueue queue;
    MainQueue::install(&queue);
    for (auto _ : state) {
        StepUploadLocalImageCell::clearThumbnailCache();
        Roll roll(assets);
        settle(queue);
        benchmark::DoNotOptimize(roll.window.grab());
    }
    MainQueue::install(nullptr);
}
BENCHMARK(BM_CameraRollToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// Top to bottom a screen's height at a time, each step drawn, every thumbnail already kept.
void BM_CameraRollScrollOnCachedThumbnails(benchmark::State& state) {
    QTemporaryDir folder;
    const QList<PhotoAsset> assets = libraryItems(folder);
    ManualQueue queue;
    MainQueue::install(&queue);
    Roll roll(assets);
    CollectionView& grid = *roll.grid->collectionView();
    QScrollBar& bar = *grid.verticalScrollBar();
    settle(queue);
    for (int offset = 0; offset <= bar.maximum(); offset += grid.viewport()->height()) {
        bar.setValue(offset);
        waitForThumbnails(queue, grid);
    }
    int frames = 0;
    for (auto _ : state) {
        for (int offset = 0; offset <= bar.maximum(); offset += grid.viewport()->height() / 2) {
            bar.setValue(offset);
            settle(queue);
            benchmark::DoNotOptimize(roll.window.grab());
            ++frames;
        }
        bar.setValue(0);
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    MainQueue::install(nullptr);
}
BENCHMARK(BM_CameraRollScrollOnCachedThumbnails)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
    ResourceBundleLoader::loadNative({QStringLiteral("en")});
    Animator::setMode(Animator::Mode::Immediate);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
