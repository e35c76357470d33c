/*
 * Drives the live orientation view from stored attitude samples to the drawn disc and the printed
 * angles. The first sample serves as a reference and is drawn without animation; later ones start
 * three animations, which end at matrices computed by OrientationTransform. Animations are held
 * still by the fixture and moved by hand, so both the target of a layer and the matrix it shows
 * midway can be checked. The printed numbers follow a slower path, the periodic refresh, which
 * tests reach by advancing the queue and not with the next frame.
 */
#include "tests/app/drive/charts/ChartTestSupport.h"

#include "app/drive/charts/OrientationDiscView.h"
#include "app/drive/charts/OrientationLiveStatView.h"
#include "app/drive/charts/OrientationTransform.h"
#include "app/drive/charts/RobotOrientationLiveView.h"
#include "app/drive/sensors/RobotAttitudeData.h"
#include "app/platform/Animator.h"
#include "app/ui/kit/base/TrovColor.h"
#include "tests/support/Screenshot.h"

#include <QLabel>
#include <QTextDocument>

namespace kuldar::test {
namespace {

using Layer = OrientationDiscView::Layer;

const RobotSensorDataClass& attitude() { return RobotAttitudeData::dataClass(); }

// Adds held animations to the chart fixture. The animator's mode and its list of requests are
// static, hence shared by all tests, so both are set up and put back around each one.
class OrientationViewTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        // Held animations are recorded but do not run by themselves; a test moves them with
        // advanceHeld() or ends them with finishHeld().
        Animator::setMode(Animator::Mode::Held);
        Animator::clearRequests();
    }
    void TearDown() override {
        Animator::setMode(Animator::Mode::Real);
        Animator::clearRequests();
        ChartTest::TearDown();
    }

    // As the live page makes it.
    RobotOrientationLiveView* liveView() {
        RobotOrientationLiveView* view = RobotOrientationLiveView::orientationLiveView();
        // The run number is fixed here as one after the last stored run, so the samples of the
        // running recording must belong to that next run.
        view->configureWithChartableData(&attitude(), true, RobotSensorData::lastRun() + 1, 3000,
                                         QStringLiteral("Orientation (°)"));
        return view;
    }
    // An attitude sample of the running recording (with a position, which numbers the runs).
    static void saveAttitude(int i, double pitch, double roll, double yaw) {
        // Samples lie 100 ms apart. Angles come in here as pitch, roll, yaw, while turn() takes
        // pitch, yaw, roll: saveAttitude(1, 25, -15, 30) matches turn(25, 30, -15).
        save(Packet().attitude(pitch, roll, yaw).locator(0, 0), recordingStart + i * 100);
    }
    static QMatrix4x4 turn(double pitch, double yaw, double roll) {
        return OrientationTransform::fromAttitude(pitch, yaw, roll);
    }
    // The labels hold rich text, so their markup is stripped before the visible characters are
    // compared.
    static QString text(QLabel* label) {
        QTextDocument document;
        document.setHtml(label->text());
        return document.toPlainText();
    }
};

TEST_F(OrientationViewTest, AnswersTheChartHooksOfALiveOnlyView) {
    startSensors();
    RobotOrientationLiveView* view = liveView();
    show(view, {420, 420});
    EXPECT_EQ(view->chartStyle(), SensorChartStyle::Orientation);
    // The view has no chart surface, titles or tap recognizer, so code working through the base
    // class must accept null from these hooks.
    EXPECT_EQ(view->chartView(), nullptr);
    EXPECT_TRUE(view->chartImage().isNull()) << "nothing to share";
    EXPECT_EQ(view->xAxisLabel(), nullptr);
    EXPECT_EQ(view->yAxisLabel(), nullptr);
    EXPECT_EQ(view->tapGestureRecognizer(), nullptr);
    const QRect drawing = view->viewToEmbed()->geometry();
    EXPECT_EQ(drawing.width(), drawing.height()) << "square";
    EXPECT_NEAR(drawing.center().x(), 210, 1) << "centred";
    // The drawing stays hidden until a sample gives it an attitude; a level disc would look like a
    // real reading.
    EXPECT_TRUE(view->container()->imagesHidden());
}

TEST_F(OrientationViewTest, TheFirstSampleIsTheReferenceTheNextOneTurnsFromIt) {
    startSensors();
    RobotOrientationLiveView* view = liveView();
    show(view, {420, 420});
    view->resumeLiveStreaming();
    EXPECT_EQ(view->lastAttitude(), nullptr) << "an empty run";

    saveAttitude(0, 0, 0, 0);
    // Stored samples are taken up at the next frame, not while they are being saved.
    nextFrame();
    EXPECT_FALSE(view->container()->imagesHidden());
    EXPECT_TRUE(Animator::requests().isEmpty()) << "the reference is not animated";
    EXPECT_EQ(view->container()->presentedTransform(Layer::Disc), OrientationTransform::disc(turn(0, 0, 0)))
        << "drawn at its attitude, laid flat";
    ASSERT_NE(view->lastAttitude(), nullptr);

    saveAttitude(1, 0, 0, 90);
    nextFrame();
    // The test stops here on a wrong count, since each request is examined next.
    ASSERT_EQ(Animator::requests().size(), 3) << "disc, underside and tail light";
    for (const AnimationOptions& options : Animator::requests()) {
        // A tenth of a second equals the spacing of the samples, and a linear curve keeps the
        // speed even from one turn to the next.
        EXPECT_DOUBLE_EQ(options.duration, 0.1);
        EXPECT_EQ(options.curve, AnimationCurve::Linear);
    }
    OrientationDiscView& drawing = *view->container();
    const double height = drawing.discHeight();
    // transform() is the target and is already at 90° while the animation is held;
    // presentedTransform() is what is drawn now.
    EXPECT_EQ(drawing.transform(Layer::Disc), OrientationTransform::disc(turn(0, 90, 0)));
    EXPECT_EQ(drawing.transform(Layer::BottomDisc), OrientationTransform::bottomDisc(turn(0, 90, 0)));
    EXPECT_EQ(drawing.transform(Layer::TailLight), OrientationTransform::tailLight(turn(0, 90, 0), height));
    // Midway the tail light is a sixteenth of a turn round the rim.
    Animator::advanceHeld(0.5);
    const QVector3D light = drawing.presentedTransform(Layer::TailLight).map(QVector3D());
    // Halfway between (0, 0, height / 2) and (height / 2, 0, 0) each coordinate is height / 4.
    EXPECT_NEAR(light.x(), height / 4, 1e-3);
    EXPECT_NEAR(light.z(), height / 4, 1e-3);
    screenshot(*window, "orientation-view-turning");
    Animator::finishHeld();
    EXPECT_EQ(drawing.presentedTransform(Layer::TailLight), drawing.transform(Layer::TailLight));
}

TEST_F(OrientationViewTest, DrawsOnlyTheLastSampleOfAChange) {
    startSensors();
    // Saved before the view streams, so this sample reaches it by the query made at the resume and
    // not as a change.
    saveAttitude(0, 10, 0, 0);
    RobotOrientationLiveView* view = liveView();
    show(view);
    view->resumeLiveStreaming();
    EXPECT_TRUE(view->container()->imagesHidden()) << "samples stored before only set the reference";

    SensorSamples inserted;
    for (int i = 1; i <= 2; ++i)
        inserted.push_back(RobotSensorDataContainer(Packet().attitude(0, 0, 45.0 * i).locator(0, 0), recordingStart + i * 100)
                               .attitudeData);
    // Publishing both samples in one go makes them a single change; saving them one by one would
    // make two.
    SensorStoreChanges::shared().publish({{&attitude(), inserted}});
    nextFrame();
    // Three requests and not six: the 45° sample is skipped, and the disc turns straight towards
    // 90°.
    EXPECT_EQ(Animator::requests().size(), 3);
    EXPECT_EQ(view->container()->transform(Layer::Disc), OrientationTransform::disc(turn(0, 90, 0)));
    Animator::finishHeld();
    EXPECT_EQ(view->container()->presentedTransform(Layer::Disc), OrientationTransform::disc(turn(0, 90, 0)));
    EXPECT_EQ(view->lastAttitude(), inserted.back());
}

TEST_F(OrientationViewTest, ASampleWhoseReferenceIsGoneOnlyBecomesTheReference) {
    startSensors();
    saveAttitude(0, 10, 0, 0);
    RobotOrientationLiveView* view = liveView();
    show(view);
    view->resumeLiveStreaming();
    // Empties the store between two samples, so the attitude remembered from the first no longer
    // exists there.
    RobotSensorData::clearSensorDataStore();
    saveAttitude(1, 20, 0, 0);
    nextFrame();
    EXPECT_FALSE(view->container()->imagesHidden());
    EXPECT_TRUE(Animator::requests().isEmpty());
    // With nothing to turn from, the disc jumps straight to a pitch of 20°. The sample after it
    // has a reference again and is animated.
    EXPECT_EQ(view->container()->presentedTransform(Layer::Disc), OrientationTransform::disc(turn(20, 0, 0)));
    saveAttitude(2, 30, 0, 0);
    nextFrame();
    EXPECT_EQ(Animator::requests().size(), 3);
}

TEST_F(OrientationViewTest, PrintsPitchRollAndYawOfTheNewestSample) {
    startSensors();
    RobotOrientationLiveView* view = liveView();
    show(view, {420, 420});
    view->resumeLiveStreaming();
    OrientationLiveStatView* numbers = view->orientationLiveStatView();
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(numbers->pitchTitleLabel()->text(), QStringLiteral("Pitch"));
    EXPECT_EQ(numbers->rollTitleLabel()->text(), QStringLiteral("Roll"));
    EXPECT_EQ(numbers->yawTitleLabel()->text(), QStringLiteral("Yaw"));
    EXPECT_TRUE(text(numbers->pitchLabel()).isEmpty()) << "no attitude sample, no numbers";

    // An angle above 180 shows that yaw is printed as stored, without being folded into the range
    // from -180 to 180.
    saveAttitude(0, 12, -7, 181);
    EXPECT_TRUE(text(numbers->pitchLabel()).isEmpty()) << "refreshed every 0.3 s";
    queue.advance(RobotChartView::refreshInterval);
    EXPECT_EQ(text(numbers->pitchLabel()), QStringLiteral("12 °"));
    EXPECT_EQ(text(numbers->rollAngle()), QStringLiteral("-7 °"));
    EXPECT_EQ(text(numbers->yawAngle()), QStringLiteral("181 °"));
    EXPECT_EQ(numbers->layoutAxis(), Qt::Horizontal) << "a row in a compact window";
    // In a row, the numbers go below the drawing; 420 pixels leave no room for them at its side.
    EXPECT_GT(numbers->geometry().top(), view->viewToEmbed()->geometry().bottom());
    screenshot(*window, "orientation-view-compact");

    view->clearData();
    // Clearing drops the latest value and blanks the labels at once, without waiting for the next
    // refresh.
    EXPECT_EQ(view->latestChartValue(), nullptr);
    EXPECT_TRUE(text(numbers->yawAngle()).isEmpty());
}

TEST_F(OrientationViewTest, StacksTheNumbersBesideTheDrawingInAWideWindow) {
    startSensors();
    saveAttitude(0, 0, 0, 0);
    RobotOrientationLiveView* view = liveView();
    show(view, {900, 460});
    view->resumeLiveStreaming();
    saveAttitude(1, 25, -15, 30);
    Animator::finishHeld();
    queue.advance(RobotChartView::refreshInterval);
    OrientationLiveStatView* numbers = view->orientationLiveStatView();
    EXPECT_EQ(numbers->layoutAxis(), Qt::Vertical);
    EXPECT_GT(numbers->geometry().left(), view->viewToEmbed()->geometry().right());
    // The two labels may sit in different parents, so both positions are converted to the view's
    // coordinates before comparing.
    EXPECT_LT(numbers->pitchLabel()->mapTo(view, QPoint()).y(), numbers->rollAngle()->mapTo(view, QPoint()).y());
    const QImage image = screenshot(*window, "orientation-view-regular");
    // The tail light faces the viewer below the middle of the tilted disc.
    const QRect drawing = view->viewToEmbed()->geometry();
    // Dropping z projects the light onto the screen, which gives its distance from the middle of
    // the drawing in pixels.
    const QPointF light = view->container()->presentedTransform(Layer::TailLight).map(QVector3D()).toPointF();
    // A tolerance of 24 lets the pixel differ a little from the pure colour.
    EXPECT_TRUE(colorNear(pixel(image, (drawing.center() + light).toPoint()), TrovColor::quevBlue().toQColor(), 24));
}

}  // namespace
}  // namespace kuldar::test
