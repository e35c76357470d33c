// The find-my-robot popup on simulated robots on virtual time: what the robot is sent in each
// mode, and that every way the popup goes stops the robot and lets robot management forget it.
#include "tests/app/robot/screens/FindRobotRig.h"
#include "tests/support/Screenshot.h"

#include "app/robot/screens/FindRobotLedColorView.h"
#include "app/robot/screens/FindRobotRotatingSolution.h"
#include "app/robot/screens/KestMatrixView.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QLabel>

using namespace kuldar;
using namespace kuldar::test;
using namespace std::chrono_literals;

namespace {

class FindMyRobot : public FindRobotRig {
protected:
    // The popup robot management shows over the window after the connection popup.
    PopupFindMyRobotViewController* popupAfterConnecting() {
        SettingConfigHelper::setIsShowFindMyRobotPopup(true);
        robot().successCompletion();
        wait(600ms);
        return qobject_cast<PopupFindMyRobotViewController*>(robot().popupFindMyRobot());
    }
    // Shown over the window as robot management shows it, counting the close handler's runs.
    QPointer<PopupFindMyRobotViewController> showOverWindow() {
        QPointer<PopupFindMyRobotViewController> popup = PopupFindMyRobotViewController::popupFindMyRobot();
        popup->showFromWindow([this] { ++closes; });
        settle();
        return popup;
    }
    static std::vector<uint8_t> bytes(std::initializer_list<int> values) {
        std::vector<uint8_t> all;
        for (int value : values) all.push_back(uint8_t(value));
        return all;
    }

    int closes = 0;
};

}  // namespace

// A Kest shows a picture: stabilization off, the picture saved to the robot and shown on screen
// in the drawn colour; the popup's Close turns stabilization back on, clears the matrix, and
// robot management forgets the popup, which is gone.
TEST_F(FindMyRobot, AKestShowsAPictureAndIsGivenBackOnClose) {
    draws = {19, 1};  // the heart, in blue
    const auto kest = readyRobot(KDRToyTypeKest, RobotTypeKest);
    const std::size_t before = mark(*kest);
    QPointer<PopupFindMyRobotViewController> popup = popupAfterConnecting();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->parentWidget(), window.get());
    EXPECT_EQ(popup->geometry(), window->rect());
    EXPECT_EQ(popup->lblTitle()->text(), "Find My Robot");
    EXPECT_EQ(popup->closeButton()->currentTitle(), "Close");
    EXPECT_EQ(popup->findPhysicalButton()->currentTitle(), "Find with Physical Motion");
    const auto* matrix = qobject_cast<KestMatrixView*>(popup->panel());
    ASSERT_TRUE(matrix);
    EXPECT_EQ(matrix->titleLabel()->text(), "Your connected Kuldar KEST is displaying this:");
    EXPECT_EQ(matrix->numberOfSections(), 8);
    EXPECT_EQ(matrix->dotColor(1, 1), TrovColor::findRobotBlue().toQColor()) << "the heart's lit dot";
    EXPECT_EQ(matrix->dotColor(0, 0), TrovColor::quevMoreDarkGray().toQColor());
    EXPECT_TRUE(popup->enableStabilization());
    wait(1s);
    EXPECT_EQ(commands(*kest, drive, stabilization, before).front().data, bytes({0}));
    EXPECT_FALSE(commands(*kest, io, 65, before).empty() && commands(*kest, io, 49, before).empty())
        << "the picture is saved to the robot";
    screenshot(*window, "find-my-robot-kest");

    const std::size_t closing = mark(*kest);
    popup->tappedAtCloseButton();
    settle();
    wait(1s);
    EXPECT_FALSE(robot().popupFindMyRobot());
    EXPECT_FALSE(popup) << "the popup is deleted once off the window";
    ASSERT_EQ(commands(*kest, drive, stabilization, closing).size(), 1u);
    EXPECT_EQ(commands(*kest, drive, stabilization, closing).front().data, bytes({1}));
    EXPECT_EQ(commands(*kest, io, matrixReset, closing).size(), 1u);
}

// Physical motion on a QVX: the spin goes every 0.08 s until paused, the pause stops both sides,
// Continue spins again, and taking the popup off the window stops the robot and runs the close
// handler once, however often it is hidden.
TEST_F(FindMyRobot, AQvxSpinsUntilPausedAndStopsWhenThePopupGoes) {
    const auto qvx = readyRobot(KDRToyTypeQVX, RobotTypeQVX);
    QPointer<PopupFindMyRobotViewController> popup = showOverWindow();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(qobject_cast<FindRobotLedColorView*>(popup->panel()));
    popup->tappedAtFindPhysicalButton();
    settle();
    EXPECT_EQ(popup->findPhysicalButton()->currentTitle(), "Find with LED lights");
    auto* spinning = qobject_cast<FindRobotRotatingSolution*>(popup->panel());
    ASSERT_TRUE(spinning);
    EXPECT_EQ(spinning->messageLabel()->text(), "Your connected Kuldar QVX/QVX+ is rotating in a place:");
    EXPECT_EQ(spinning->pauseButton()->currentTitle(), "Pause");
    screenshot(*window, "find-my-robot-spinning");

    std::size_t at = mark(*qvx);
    wait(400ms);
    const auto spins = commands(*qvx, drive, tank, at);
    EXPECT_GE(spins.size(), 4u) << "repeated every 0.08 s";
    EXPECT_EQ(spins.front().data, bytes({75, -75})) << "left forward, right in reverse";

    spinning->togglePause();
    EXPECT_EQ(spinning->pauseButton()->currentTitle(), "Continue");
    wait(1s);  // what the link still carried
    EXPECT_EQ(commands(*qvx, drive, tank).back().data, bytes({0, 0}));
    at = mark(*qvx);
    wait(400ms);
    EXPECT_TRUE(commands(*qvx, drive, tank, at).empty()) << "nothing more while paused";

    spinning->togglePause();
    wait(200ms);
    EXPECT_FALSE(commands(*qvx, drive, tank, at).empty()) << "Continue spins again";
    popup->hide();
    popup->hide();
    settle();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(popup);
    wait(1s);
    at = mark(*qvx);
    wait(400ms);
    EXPECT_TRUE(commands(*qvx, drive, tank, at).empty()) << "the robot no longer spins";
    EXPECT_EQ(commands(*qvx, drive, tank).back().data, bytes({0, 0}));
}

// Robots other than the TROV+ and the QVX take one spin command; the Kest's stabilization comes
// back when physical motion stops.
TEST_F(FindMyRobot, OtherRobotsAreToldToSpinOnce) {
    const auto kest = readyRobot(KDRToyTypeKest, RobotTypeKest);
    QPointer<PopupFindMyRobotViewController> popup = showOverWindow();
    popup->tappedAtFindPhysicalButton();
    wait(1s);
    auto* spinning = qobject_cast<FindRobotRotatingSolution*>(popup->panel());
    ASSERT_TRUE(spinning);
    EXPECT_FALSE(spinning->isTimerRunning());
    const auto spins = commands(*kest, drive, rawMotors);
    ASSERT_EQ(spins.size() + commands(*kest, drive, tank).size(), 1u);
    EXPECT_EQ(spins.front().data, bytes({1, 150, 2, 150})) << "left forward, right in reverse";
    const std::size_t closing = mark(*kest);
    popup->closePopup();
    wait(1s);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(commands(*kest, drive, rawMotors).back().data, bytes({1, 0, 1, 0}));
    ASSERT_FALSE(commands(*kest, drive, stabilization, closing).empty());
    EXPECT_EQ(commands(*kest, drive, stabilization, closing).back().data, bytes({1}));
}

// The colour cycle: each colour lit 2.0 s, then 0.5 s dark, a further 2.0 s after the last; a
// pause lets it end at its next step, Continue starts again at the first colour.
TEST_F(FindMyRobot, TheColourCycleFollowsItsTimesAndPauses) {
    draws = {0, 0, 1};  // red, red, blue
    readyRobot(KDRToyTypeZuno, RobotTypeZuno);
    QPointer<PopupFindMyRobotViewController> popup = showOverWindow();
    auto* colors = qobject_cast<FindRobotLedColorView*>(popup->panel());
    ASSERT_TRUE(colors);
    EXPECT_EQ(colors->messageLabel()->text(), "Your connected Kuldar Zuno is cycling through these colors:");
    const QList<QWidget*> swatches = colors->swatches();
    ASSERT_EQ(swatches.size(), 3);
    EXPECT_EQ(ViewQuadrilateral::backgroundColor(swatches[0]), QColor(255, 0, 0));
    EXPECT_EQ(ViewQuadrilateral::backgroundColor(swatches[1]), QColor(255, 0, 0));
    EXPECT_EQ(ViewQuadrilateral::backgroundColor(swatches[2]), TrovColor::findRobotBlue().toQColor());
    screenshot(*window, "find-my-robot-colours");

    // (time from the start, swatch the marker is under)
    const std::vector<std::pair<int, int>> timeline{{1900, 0}, {2400, 0}, {2600, 1}, {4900, 1}, {5100, 2},
                                                    {9400, 2}, {9600, 0}, {12100, 1}};
    int now = 0;
    for (const auto& [time, swatch] : timeline) {
        wait(std::chrono::milliseconds(time - now));
        now = time;
        EXPECT_EQ(colors->indicatorIndex(), swatch) << "at " << time << " ms";
    }
    colors->togglePause();
    EXPECT_EQ(colors->pauseButton()->currentTitle(), "Continue");
    wait(10s);
    EXPECT_EQ(colors->indicatorIndex(), 1) << "the cycle ended at its next step";
    colors->togglePause();
    EXPECT_EQ(colors->indicatorIndex(), 0) << "Continue starts at the first colour";
}

// Without a robot the panels show as ever and nothing is sent; a type without a name is "Robot".
TEST_F(FindMyRobot, WithoutARobotThePanelsStillShow) {
    QPointer<PopupFindMyRobotViewController> popup = showOverWindow();
    auto* colors = qobject_cast<FindRobotLedColorView*>(popup->panel());
    ASSERT_TRUE(colors);
    EXPECT_EQ(colors->messageLabel()->text(), "Your connected Robot is cycling through these colors:");
    EXPECT_TRUE(colors->isHalted());
    popup->toggleFindMode();
    auto* spinning = qobject_cast<FindRobotRotatingSolution*>(popup->panel());
    ASSERT_TRUE(spinning);
    spinning->driveRawMotors(150, -150);
    popup->toggleFindMode();
    EXPECT_TRUE(qobject_cast<FindRobotLedColorView*>(popup->panel()));
    popup->hide();
    settle();
    EXPECT_EQ(closes, 1);
}

// Presented from a screen (the robot options sheet does so), Close dismisses it, and the spin
// stops with the dismissal.
TEST_F(FindMyRobot, PresentedFromAScreenCloseDismissesAndStops) {
    const auto qvx = readyRobot(KDRToyTypeQVX, RobotTypeQVX);
    QPointer<PopupFindMyRobotViewController> popup = PopupFindMyRobotViewController::showPopupFindMyRobotFrom(root);
    settle();
    ASSERT_TRUE(popup);
    EXPECT_EQ(root->presentedViewController(), popup.data());
    EXPECT_FALSE(popup->isShownOverWindow());
    popup->toggleFindMode();
    screenshot(*window, "find-my-robot-presented");
    popup->tappedAtCloseButton();
    settle();
    EXPECT_FALSE(root->presentedViewController());
    wait(1s);
    const std::size_t at = mark(*qvx);
    wait(400ms);
    EXPECT_TRUE(commands(*qvx, drive, tank, at).empty());
    EXPECT_EQ(commands(*qvx, drive, tank).back().data, bytes({0, 0}));
}
