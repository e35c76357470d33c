// A student's answer review of 200 steps: every row's size asked at the list's width, as each
// layout pass asks (the question and mark-as-complete rows measured on the list's sizing rows),
// and the review from set-up to its first frame. Offscreen, on a manual main queue.
#include "app/browse/lists/ContentListLayouts.h"
#include "app/classes/assignments/AssignmentAnswerReviewViewController.h"
#include "app/classes/assignments/AssignmentAnswersReviewDataSource.h"
#include "app/classes/assignments/AssignmentReviewLayouts.h"
#include "app/content/classes/ClassStudentModel.h"
#include "app/content/classes/assignment/StudentAssignmentReviewModel.h"
#include "app/content/records/ChallengeAnswerModel.h"
#include "app/content/records/StepAnswerModel.h"
#include "app/platform/Animator.h"
#include "app/platform/Resources.h"
#include "app/platform/Window.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "link/platform/ManualQueue.h"

#include <QApplication>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace {

using namespace kuldar;

constexpr int answerCount = 200;
constexpr int listWidth = 612;

// Multiple choice, text, mark-as-complete and photo steps in turn, questions of one to four
// sentences, half of the choices wrong; no picture addresses, so nothing is downloaded.
StepList twoHundredSteps() {
    const QStringList kinds = {"M", "T", "C", "P"};
    const QString sentence = QStringLiteral("Drive the robot around the square and count how often it turns at the corners. ");
    StepList steps;
    for (int index = 0; index < answerCount; ++index) {
        const QString kind = kinds.at(index % kinds.size());
        auto answer = StepAnswerModel::fromJson(QJsonObject{{"answer_type", kind},
                                                            {"question", sentence.repeated(1 + index % 4)},
                                                            {"correct_answer", kind == "M" ? "Four times" : ""}});
        auto record = std::make_shared<ChallengeAnswerModel>();
        record->setAnswer(kind == "P" ? QString() : index % 2 ? QStringLiteral("Four times") : QStringLiteral("Three times, then once more."));
        answer->setChallengeAnswer(record);
        auto step = StepModel::fromJson(QJsonObject{{"id", QString::number(index)}});
        step->setOrder(index);
        step->setStepAnswer(answer);
        steps.append(step);
    }
    return steps;
}

double allRowHeights(AssignmentAnswersReviewDataSource& rows, CollectionView& list) {
    double total = 0;
    const int count = rows.numberOfItemsInSection(list, 0);
    for (int row = 0; row < count; ++row) total += rows.sizeForItemAtIndexPath(list, {0, row})->height();
    return total;
}

// The first layout pass of a new review: its rows made and every one measured.
void BM_TwoHundredAnswerRowSizes(benchmark::State& state) {
    CollectionView list;
    list.resize(listWidth, 800);
    const StepList steps = twoHundredSteps();
    for (auto _ : state) {
        AssignmentAnswersReviewDataSource rows(&list, steps, nullptr, 125, QString(), QString());
        benchmark::DoNotOptimize(allRowHeights(rows, list));
    }
}
BENCHMARK(BM_TwoHundredAnswerRowSizes)->Unit(benchmark::kMillisecond);

// A later pass at a width already measured (a reload, a resize back).
void BM_TwoHundredAnswerRowSizesAgain(benchmark::State& state) {
    CollectionView list;
    list.resize(listWidth, 800);
    AssignmentAnswersReviewDataSource rows(&list, twoHundredSteps(), nullptr, 125, QString(), QString());
    benchmark::DoNotOptimize(allRowHeights(rows, list));
    for (auto _ : state) benchmark::DoNotOptimize(allRowHeights(rows, list));
}
BENCHMARK(BM_TwoHundredAnswerRowSizesAgain)->Unit(benchmark::kMillisecond);

void BM_TwoHundredAnswerReviewToFirstFrame(benchmark::State& state) {
    ManualQueue queue;
    MainQueue::install(&queue);
    Animator::setMode(Animator::Mode::Immediate);
    auto student = std::make_shared<ClassStudentModel>();
    student->setUsername(QStringLiteral("ana.r"));
    student->setProgress(100);
    auto model = std::make_shared<StudentAssignmentReviewModel>();
    model->setStudent(student);
    model->setSteps(twoHundredSteps());
    for (auto _ : state) {
        Window window;
        window.resize(700, 900);
        auto* review = new AssignmentAnswerReviewViewController;
        review->setupWithStudentReviewModel(model, nullptr);
        window.setRootViewController(new NavigationController(review));
        window.show();
        queue.runUntilIdle();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.grab());
        window.setRootViewController(nullptr);
        QCoreApplication::processEvents();
    }
    Animator::setMode(Animator::Mode::Real);
    MainQueue::install(nullptr);
}
BENCHMARK(BM_TwoHundredAnswerReviewToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
    ResourceBundleLoader::loadNative({QStringLiteral("en")});
    ContentListLayouts::registerAll();
    AssignmentReviewLayouts::registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
