// The aim ring over a host of its own, with a recording robot on virtual time.
#include "tests/app/drive/DriveTestDoubles.h"
#include "tests/app/ui/kit/views/WindowFixture.h"

#include "app/drive/CalibrationOverlayView.h"
#include "app/drive/CalibrationOverlayViewDelegate.h"
#include "app/ui/kit/cells/CircleView.h"

#include <QLabel>
#include <QPointer>

#include <memory>

using namespace kuldar;
using namespace kuldar::test;
using namespace std::chrono_literals;

namespace {

// Counts calls instead of setting flags, so a test can tell one call from two and see that none
// has come yet.
class RecordingOverlayDelegate : public QObject, public CalibrationOverlayViewDelegate {
public:
    void calibrationOverlayViewDidEnd(CalibrationOverlayView*) override { ++ended; }
    void didResetLedMatrixOnKestRobot() override { ++resets; }
    int ended = 0;
    int resets = 0;
};

// The ring of radius 100 about (200, 250) in a host of 400 x 400.
class AimRing : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        host = std::make_unique<QWidget>();
        host->resize(400, 400);
        host->show();
    }
    // The host goes first, while the base fixture still runs. Settling and moving time on by a
    // second then gives work left by the overlay a chance to finish before the base is torn down.
    void TearDown() override {
        host.reset();
        settle();
        advance(1.0);
        settle();
        WindowFixture::TearDown();
    }
    // Sets the model before the overlay is made, and the drag's start and the delegate before
    // attaching, because attaching already starts aiming on the robot.
    CalibrationOverlayView* attach(int type, QPointF start = {}) {
        robot->type = type;
        overlay = new CalibrationOverlayView(robot);
        overlay->resize(host->size());
        overlay->beginDragging(start, frame);
        overlay->setDelegate(&delegate, &delegate);
        overlay->attachTo(host.get());
        return overlay;
    }

    const QRectF frame{100, 150, 200, 200};
    // The middle of `frame`: 100 + 200 / 2 and 150 + 200 / 2. The two must change together, as the
    // expected headings and dot positions rest on both.
    const QPointF centre{200, 250};
    std::unique_ptr<QWidget> host;
    std::shared_ptr<RecordingDriveRobot> robot = std::make_shared<RecordingDriveRobot>();
    RecordingOverlayDelegate delegate;
    // Turns null by itself once the overlay is deleted, which lets a test check that removal
    // really deletes it.
    QPointer<CalibrationOverlayView> overlay;
};

TEST_F(AimRing, AttachingStartsAimingAndRemovingEndsIt) {
    attach(3, {200, 400});
    EXPECT_EQ(robot->take(), QStringList{"aim start"});
    EXPECT_EQ(overlay->geometry(), host->rect());
    EXPECT_EQ(overlay->middleRing()->geometry(), frame.toRect());
    // The start (200, 400) is 150 below the centre and is pulled in to the ring's radius of 100,
    // giving (200, 350).
    EXPECT_EQ(overlay->dotCenter(), QPointF(200, 350)) << "placed towards where the drag began";
    overlay->removeFromSuperview();
    settle();
    // Deferred deletions are delivered by hand here, so the overlay is gone before its pointer is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(robot->take(), QStringList{"aim end"});
    EXPECT_FALSE(overlay);
}

TEST_F(AimRing, DraggingTurnsTheRobotAsTheFingerTurns) {
    attach(3);
    // Drops the "aim start" line written by attaching, so the lists below hold only what the
    // touches cause.
    robot->take();
    overlay->touchesBegan({300, 250});
    overlay->touchesMoved({200, 150});
    EXPECT_EQ(robot->take(), QStringList{"aim 270"}) << "a quarter turn counter-clockwise";
    EXPECT_EQ(overlay->dotCenter(), QPointF(200, 150));
    // Headings are measured from where the touch began, not from the last move. Starting on the
    // right, this point below the centre is 90 clockwise; from the previous point at the top it
    // would have been 180.
    overlay->touchesMoved({200, 350});
    EXPECT_EQ(robot->take(), QStringList{"aim 90"}) << "a quarter turn clockwise from the start";
    overlay->touchesEnded();
    EXPECT_EQ(robot->take(), QStringList{"aim end"});
    EXPECT_EQ(delegate.ended, 1);
}

TEST_F(AimRing, ADragFromOutsideBeginsWhereItEnters) {
    attach(3);
    robot->take();
    // The square spans 100 to 300 across and 150 to 350 down, so both first points are outside it.
    // The point (290, 250) is the first inside and becomes the zero of the drag, which is why it
    // sends "aim 0" and the point below the centre then sends 90.
    overlay->touchesBegan({20, 20});
    overlay->touchesMoved({40, 40});
    EXPECT_EQ(robot->take(), QStringList{}) << "nothing until the finger is in the ring's square";
    overlay->touchesMoved({290, 250});
    EXPECT_EQ(robot->take(), QStringList{"aim 0"});
    overlay->touchesMoved({200, 340});
    EXPECT_EQ(robot->take(), QStringList{"aim 90"});
}

// A touch on the exact centre gives no direction in which to place the dot, so it stays where the
// start of the drag put it.
TEST_F(AimRing, ATouchAtTheCentreLeavesTheDot) {
    attach(3, {300, 250});
    const QPointF before = overlay->dotCenter();
    overlay->touchesBegan(centre);
    EXPECT_EQ(overlay->dotCenter(), before);
}

TEST_F(AimRing, KeyboardHeadingsMoveTheDotOntoTheRing) {
    attach(3, {300, 250});
    robot->take();
    overlay->updateCalibrationWithHeading(90);
    const QPointF dot = overlay->dotCenter();
    // Checks only the distance from the centre, to within one pixel, and not the side of the ring
    // on which the dot lands.
    EXPECT_NEAR(std::hypot(dot.x() - centre.x(), dot.y() - centre.y()), 100, 1.0);
    EXPECT_EQ(robot->take(), QStringList{}) << "the screen sends the keyboard's heading itself";
}

// One row of the hint table: the robot model and the full text expected in each of the two labels.
struct HintCase {
    int type;
    QString first;
    QString second;
};

// Adds the parameter to the existing ring fixture, so the hint tests use the same host, robot and
// attach().
class AimRingHints : public AimRing, public ::testing::WithParamInterface<HintCase> {};

TEST_P(AimRingHints, NameTheModelAndItsTailLightOrBack) {
    attach(GetParam().type);
    EXPECT_EQ(overlay->hintLabel1()->text(), GetParam().first);
    EXPECT_EQ(overlay->hintLabel2()->text(), GetParam().second);
    EXPECT_FALSE(overlay->hintImage1()->pixmap().isNull());
    EXPECT_FALSE(overlay->hintImage2()->pixmap().isNull());
}

// Models 6 and 7 are told by their back, the others here by their blue tail light. Each test is
// named after its model number, so a number may appear only once in the table.
INSTANTIATE_TEST_SUITE_P(
    Models, AimRingHints,
    ::testing::Values(HintCase{3, "1. Place TX-4 on the ground.", "2. Drag the aim ring until TX-4's blue tail light faces you."},
                      HintCase{6, "1. Place M4-K4 on the ground.", "2. Drag the aim ring until M4-K4's back faces you."},
                      HintCase{7, "1. Place M4-P7 on the ground.", "2. Drag the aim ring until M4-P7's back faces you."},
                      HintCase{4, "1. Place Kuldar TROV+ on the ground.",
                               "2. Drag the aim ring until Kuldar TROV+'s blue tail light faces you."},
                      HintCase{9, "1. Place Kuldar KEST on the ground.",
                               "2. Drag the aim ring until Kuldar KEST's blue tail light faces you."}),
    [](const ::testing::TestParamInfo<HintCase>& info) { return std::to_string(info.param.type); });

// The first touch starts the looping animation, written as 1. Releasing at once ends nothing, and
// the robot gets no request for it either. After half a second a second touch and release end
// aiming, and the list read then shows that the second touch did not start the animation again.
TEST_F(AimRing, OnTheKestAReleaseEndsAimingOnlyOnceTheAnimationHasPlayed) {
    attach(9);
    robot->take();
    overlay->touchesBegan({300, 250});
    EXPECT_EQ(robot->take(), QStringList{"kest animation 1"});
    overlay->touchesEnded();
    EXPECT_EQ(delegate.ended, 0) << "within 0.5 s of opening";
    advance(0.5);
    overlay->touchesBegan({300, 250});
    overlay->touchesEnded();
    EXPECT_EQ(delegate.ended, 1);
    EXPECT_EQ(robot->take(), (QStringList{"aim end", "matrix pause"}));

    overlay->removeFromSuperview();
    EXPECT_EQ(robot->take(), (QStringList{"aim end", "matrix reset"})) << "leaving the host ends aiming too";
    EXPECT_EQ(delegate.resets, 0);
    // The matrix reset goes to the robot as soon as the overlay is removed, but the delegate hears
    // of it only after this further half second.
    advance(0.5);
    EXPECT_EQ(delegate.resets, 1) << "the screen gives the light back once the matrix has settled";
}

}  // namespace
