// A 40-step activity on the steps list: every item's height measured at the list's width with the
// application's fonts (what each layout pass asks), and one step folded and unfolded on the shown
// list, frame drawn after each. Offscreen, on a manual main queue.
#include "app/activities/steps/ActivityStepContainerScreen.h"
#include "app/activities/steps/StepItemLayout.h"
#include "app/activities/steps/StepItemSizes.h"
#include "app/activities/steps/StepTextMeasurer.h"
#include "app/content/ActivityModel.h"
#include "app/platform/Animator.h"
#include "app/platform/Resources.h"
#include "app/platform/Window.h"
#include "app/platform/web/WebView.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "link/platform/ManualQueue.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace {

using namespace kuldar;

constexpr int stepCount = 40;
constexpr double listWidth = 600;

// Steps of every kind in turn, each with two paragraphs of text, a snippet and a link.
ActivityModelPtr fortySteps() {
    // The kinds repeat every four steps, so 40 steps hold ten of each.
    const QStringList kinds = {"C", "M", "T", "P"};
    StepList steps;
    for (int index = 0; index < stepCount; ++index) {
        // The step's number is written into the angle, the link and the snippet, so no two texts
        // are equal: index 0 gives 0 and index 39 gives 351.
        const QString text = QStringLiteral("<p>Drive the robot around the square, turning %1 degrees at each corner. "
                                            "<a href=\"https://kuldar.invalid/remixes/%1\">See the program</a>.</p>"
                                            "<p>Then change the speed and try again.</p><pre class=\"code-snippet\">roll(%1, 50, 1);</pre>")
                                 .arg(index * 9);
        // The same question and choices go to every kind; only the answer type differs between
        // steps.
        QJsonObject answer{{"answer_type", kinds.at(index % kinds.size())}, {"question", "Which way?"},
                           {"choices", QJsonArray{"Left", "Right", "Straight on"}}};
        steps.append(StepModel::fromJson(QJsonObject{{"title", QStringLiteral("Step %1").arg(index + 1)}, {"order", index + 1},
                                                     {"description", text}, {"answer", answer}}));
    }
    auto activity = std::make_shared<ActivityModel>();
    activity->setSteps(steps);
    return activity;
}

// The activity is built once, outside the timed loop. The layout and sizes objects are made anew
// for each step in every iteration, so their construction counts towards the time along with the
// measuring.
void BM_FortyStepsItemHeights(benchmark::State& state) {
    const ActivityModelPtr activity = fortySteps();
    int items = 0;
    for (auto _ : state) {
        double total = 0;
        for (const auto& step : activity->steps()) {
            const StepItemLayout layout(*step, {});
            const StepItemSizes sizes(*step, layout, CanvasActivityDisplayMode::Split, StepTextMeasurer::fonts());
            for (int item = 0; item < layout.count(); ++item) total += sizes.heightOfItem(item, listWidth);
            items += layout.count();
        }
        // Keeps the compiler from dropping the height sum, which nothing else reads.
        benchmark::DoNotOptimize(total);
    }
    // `items` adds up over all iterations and kAvgIterations divides it by their number, so the
    // counter reports the items of one pass over the 40 steps.
    state.counters["items"] = benchmark::Counter(double(items), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FortyStepsItemHeights)->Unit(benchmark::kMillisecond);

// Brings the window up to date and renders it. Work waiting on the manual queue runs first, then
// Qt's pending events, so that the grab shows the result of both. Without the explicit run, work
// on the manual queue would stay undone, as the event loop does not drive it.
void drawFrame(Window& window, ManualQueue& queue) {
    queue.runUntilIdle();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window.grab());
}

void BM_FortyStepsFoldAndUnfold(benchmark::State& state) {
    ManualQueue queue;
    MainQueue::install(&queue);
    // Animations finish at once, so that a frame shows the end state of a fold and the time holds
    // no animation duration.
    Animator::setMode(Animator::Mode::Immediate);
    Window window;
    window.resize(int(listWidth), 800);
    auto* steps = new ActivityStepContainerScreen;
    steps->setActivity(fortySteps());
    window.setRootViewController(steps);
    window.show();
    // The first layout and frame happen here, before the timed loop, which then measures only the
    // changes to a list already shown.
    drawFrame(window, queue);
    for (auto _ : state) {
        // Selecting the first item toggles its step, so the second selection undoes the first and
        // every iteration starts from the same state. One iteration therefore covers two toggles
        // and two drawn frames.
        steps->didSelectItemAtIndexPath(*steps->collectionView(), {0, 0});
        drawFrame(window, queue);
        steps->didSelectItemAtIndexPath(*steps->collectionView(), {0, 0});
        drawFrame(window, queue);
    }
    // The screen leaves the window while the manual queue is still installed. The queue is a
    // local, so it must be uninstalled before the function returns, and the animator's mode is
    // global and would carry over to later benchmarks.
    window.setRootViewController(nullptr);
    Animator::setMode(Animator::Mode::Real);
    MainQueue::install(nullptr);
}
BENCHMARK(BM_FortyStepsFoldAndUnfold)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    // Set before the application object is made, because QApplication picks its platform plugin in
    // its constructor.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // A step's page starts the web engine, which must be asked for before the application is made.
    WebView::composeInSoftware();
    QApplication application(argc, argv);
    Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
    ResourceBundleLoader::loadNative({QStringLiteral("en")});
    // Initialize takes the flags it knows out of argv; whatever remains is reported below and ends
    // the program with 1 before anything is measured.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
