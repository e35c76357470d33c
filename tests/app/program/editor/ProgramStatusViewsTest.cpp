// The program screen's small views offscreen: the running bar, the start button, the help card,
// the animation saving panel's look, and docking a view with a web view.
#include "app/platform/Animator.h"
#include "app/platform/web/WebView.h"
#include "app/robot/screens/FirmwareFillView.h"
#include "app/program/editor/CanvasHelpViewCell.h"
#include "app/program/editor/MatrixAnimationLoadingModalViewController.h"
#include "app/program/editor/ProgramRunningStatusView.h"
#include "app/program/editor/StartStopButton.h"
#include "app/program/editor/WebViewInputAccessory.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ImageView.h"
#include "tests/app/ui/kit/views/WindowFixture.h"
#include "tests/support/Screenshot.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace kuldar::test {
namespace {

// Gives the tests a window and an Animator in immediate mode, so alpha can be read right after
// start() or stop() without running an event loop. The mode is set after the base set-up, which
// therefore cannot replace it.
class ProgramStatusViewsTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        Animator::setMode(Animator::Mode::Immediate);
    }
};

TEST_F(ProgramStatusViewsTest, TheRunningBarIsHiddenUntilStartedAndSweepsUntilStopped) {
    QWidget page;
    makeWhitePage(page, QSize(400, 40));
    auto* bar = new ProgramRunningStatusView(&page);
    bar->setGeometry(0, 10, 400, 6);
    page.show();
    bar->stop();
    EXPECT_EQ(bar->alpha(), 0.0) << "a bar that never started stays hidden";
    EXPECT_EQ(bar->progressView()->geometry(), QRect(0, 0, 0, 6));
    EXPECT_FALSE(bar->animating());

    bar->start();
    EXPECT_EQ(bar->alpha(), 1.0);
    EXPECT_TRUE(bar->animating());
    ASSERT_TRUE(bar->sweep());
    // Copied, since stop() below empties the sweep. Its values are drawn at random, so the test
    // pins ranges alone, with the lower end included and the upper end left out.
    const ProgramRunningSweep sweep = *bar->sweep();
    EXPECT_GE(sweep.duration, 0.8);
    EXPECT_LT(sweep.duration, 1.0);
    EXPECT_GE(sweep.widthFactor, 0.4);
    EXPECT_LT(sweep.widthFactor, 0.9);
    EXPECT_GE(sweep.split, 0.5);
    EXPECT_LT(sweep.split, 0.7);
    EXPECT_EQ(bar->progressView()->geometry(), QRect(-20, 0, 20, 6)) << "just left of the bar";
    EXPECT_EQ(bar->progressBarWidth(), 400);
    // The last request the Animator recorded must be the fade, so start() may not ask it for
    // another animation afterwards.
    EXPECT_EQ(Animator::requests().last().duration, ProgramRunningStatusView::fadeDuration);

    bar->stop();
    EXPECT_EQ(bar->alpha(), 0.0);
    EXPECT_FALSE(bar->animating());
    EXPECT_FALSE(bar->sweep());
    EXPECT_EQ(bar->progressView()->geometry(), QRect(0, 0, 0, 6));
}

// With a width factor of 0.5 and a split of 0.6 on 400 points, the segment grows from 20 points at
// x -20 to 200 points at x 200, then shrinks to 40 points at x 400. Midway through a leg both
// values are midway too: at 0.3, x is (-20 + 200) / 2 = 90 and the width (20 + 200) / 2 = 110; at
// 0.8 they are 300 and 120.
TEST_F(ProgramStatusViewsTest, TheSweepsKeyFrames) {
    const ProgramRunningSweep sweep{0.9, 0.5, 0.6};
    struct Row {
        double fraction;
        QRectF frame;
    };
    for (const Row& row : {Row{0, {-20, 0, 20, 6}}, Row{0.3, {90, 0, 110, 6}}, Row{0.6, {200, 0, 200, 6}},
                           Row{0.8, {300, 0, 120, 6}}, Row{1, {400, 0, 40, 6}}})
        EXPECT_EQ(sweep.frameAt(row.fraction, 400, 6, 400), row.frame) << row.fraction;
    for (int draw = 0; draw < 200; ++draw) {
        const double value = ProgramRunningStatusView::randomNumberBetween(0.5, 0.7);
        ASSERT_GE(value, 0.5);
        ASSERT_LT(value, 0.7);
    }
}

TEST_F(ProgramStatusViewsTest, TheRunningBarInItsColours) {
    QWidget page;
    makeWhitePage(page, QSize(400, 30));
    auto* bar = new ProgramRunningStatusView(&page);
    bar->setGeometry(0, 10, 400, 10);
    bar->setTrackColor(TrovColor::quevLightGray());
    bar->setBarColor(TrovColor::quevBlue());
    // A stopped bar has alpha 0, so it has to be started to be seen. The sweep it draws is random,
    // so the segment is then placed by hand.
    bar->start();
    // Midway through a sweep of the middle width.
    bar->progressView()->setGeometry(QRectF(ProgramRunningSweep{0.9, 0.5, 0.6}.frameAt(0.8, 400, 10, 400)).toAlignedRect());
    const QImage image = screenshot(page, "program-running-bar");
    EXPECT_TRUE(colorNear(pixel(image, QPoint(100, 15)), TrovColor::quevLightGray()));
    // The segment's frame is in the bar's coordinates, and the bar sits at y 10 in the page. The
    // segment starts at x 300 and is 120 wide, so its centre at 359, 14 is still on the bar
    // although its end is not; x 100 is bare track.
    const QRect segment = bar->progressView()->geometry().translated(0, 10);
    EXPECT_TRUE(colorNear(pixel(image, segment.center()), TrovColor::quevBlue()));
    EXPECT_TRUE(colorNear(pixel(image, QPoint(200, 3)), Qt::white));
}

TEST_F(ProgramStatusViewsTest, TheStartButtonIsGreenToStartAndRedToStop) {
    QWidget page;
    makeWhitePage(page, QSize(700, 60));
    auto* button = new StartStopButton(QSize(140, 44), &page);
    button->move(10, 8);
    button->setFaces({"Start", {}, Qt::white}, {"Stop", {}, Qt::white});
    button->setTitleFont(TrovFont::boldTitleTrovFontOfSize(16));
    button->setCornerRadius(22);
    page.show();
    struct Row {
        bool selected;
        bool highlighted;
        QColor fill;
        const char* title;
    };
    const Row rows[] = {{false, false, TrovColor::quevStartGreen(), "Start"},
                        {false, true, TrovColor::quevStartHighlightedGreen(), "Start"},
                        {true, false, TrovColor::quevStopRed(), "Stop"},
                        {true, true, TrovColor::quevStopHighlightedRed(), "Stop"}};
    for (const Row& row : rows) {
        button->setSelected(row.selected);
        button->setHighlighted(row.highlighted);
        EXPECT_EQ(button->currentTitle(), row.title);
        const QImage image = screenshot(page, QStringLiteral("start-stop-button-%1%2").arg(row.selected).arg(row.highlighted));
        // The sample point is 20, 6 inside the button, about 16 points from the corner's centre at
        // 22, 22. That is within the radius of 22, so it lies on the fill.
        EXPECT_TRUE(colorNear(pixel(image, QPoint(30, 14)), row.fill)) << row.title << row.highlighted;
    }
    button->setHighlighted(false);
    button->setEnabled(false);
    EXPECT_EQ(button->titleColorForState(Button::State(Button::Selected | Button::Disabled)),
              button->titleColorForState(Button::Disabled));
}

TEST_F(ProgramStatusViewsTest, TheStartButtonsInsetsFollowTheWindowAndDirection) {
    struct Row {
        int windowWidth;
        Qt::LayoutDirection direction;
        EdgeInsets image;
        EdgeInsets content;
    };
    // The negative image inset changes sides with the direction: at 1024 points {0, -32, 0, 0}
    // becomes {0, 0, 0, -32}. The content insets are equal on both sides and stay put. The width
    // at which the smaller values take over is not pinned here.
    const Row rows[] = {{1024, Qt::LeftToRight, {0, -32, 0, 0}, {0, 20, 0, 20}},
                        {1024, Qt::RightToLeft, {0, 0, 0, -32}, {0, 20, 0, 20}},
                        {400, Qt::LeftToRight, {0, -12, 0, 0}, {0, 10, 0, 10}},
                        {400, Qt::RightToLeft, {0, 0, 0, -12}, {0, 10, 0, 10}}};
    for (const Row& row : rows) {
        QWidget page;
        makeWhitePage(page, QSize(row.windowWidth, 60));
        auto* button = new StartStopButton(QSize(140, 44), &page);
        button->setLayoutDirection(row.direction);
        // The insets are read after the screenshot because they depend on the window's width and
        // nothing else in the loop shows the page.
        screenshot(page, "start-stop-button-insets");
        EXPECT_EQ(button->imageEdgeInsets(), row.image) << row.windowWidth << row.direction;
        EXPECT_EQ(button->contentEdgeInsets(), row.content) << row.windowWidth << row.direction;
    }
}

TEST_F(ProgramStatusViewsTest, AHelpCardWithoutAPictureShowsNone) {
    QTextDocument text;
    text.setHtml("<p style='font-size:16px'><b>Move</b> your robot with <code>roll()</code>.</p>");
    CanvasHelpViewCell cell;
    cell.configureForCell("program_card_text_canvas", text, "");
    EXPECT_TRUE(cell.imageView()->image().isNull());
    EXPECT_FALSE(cell.backgroundCard()->image().isNull());
    EXPECT_TRUE(cell.labelView()->text().contains("roll()"));
    const QSize bare = cell.preferredLayoutSizeFittingWidth(300);

    // The same cell is configured a second time, so this call has to replace what the first one
    // set.
    cell.configureForCell("program_card_text_canvas", text, "canvas_text");
    EXPECT_FALSE(cell.imageView()->image().isNull());
    const QSize pictured = cell.preferredLayoutSizeFittingWidth(300);
    EXPECT_EQ(pictured.width(), 300);
    EXPECT_GT(pictured.height(), bare.height()) << "the picture takes room below the text";
    EXPECT_GT(cell.preferredLayoutSizeFittingWidth(120).height(), bare.height()) << "a narrower card wraps the text";
    cell.resize(pictured);
    screenshot(cell, "canvas-help-card");
}

TEST_F(ProgramStatusViewsTest, TheAnimationPanelsLook) {
    auto* panel = new MatrixAnimationLoadingModalViewController;
    // The count arrives before the view is loaded, so the panel has to keep it until its labels
    // exist. Frame indexes start at 0: index 8 means 9 frames saved, and 9 / 24 = 0.375 is shown
    // rounded as 38%.
    panel->matrixAnimationLoadingDidStartWithFramesCount(24);
    panel->loadViewIfNeeded();
    panel->matrixAnimationLoadedFrameWithIndex(8);
    QWidget page;
    makeWhitePage(page, QSize(400, 400));
    panel->setParent(&page);
    panel->setGeometry(30, 30, 340, 340);
    const QImage image = screenshot(page, "animation-saving-panel");
    EXPECT_EQ(panel->progressPercentageLabel()->text(), "38%");
    EXPECT_EQ(panel->framesLabel()->text(), "Frames 9 of 24");
    // The panel fills from the bottom up, by the share of frames saved.
    const QWidget* fill = panel->fillView();
    EXPECT_DOUBLE_EQ(panel->fillView()->progress(), 9.0 / 24);
    // At 37.5% filled, a point 4 above the bottom lies in the filled part and one 4 below the top
    // does not.
    EXPECT_TRUE(colorNear(pixel(image, fill->mapTo(&page, QPoint(fill->width() / 2, fill->height() - 4))), TrovColor::quevBlue()));
    EXPECT_TRUE(colorNear(pixel(image, fill->mapTo(&page, QPoint(fill->width() / 2, 4))), TrovColor::quevLightGray()));
}

// The percentage of the saving panel is always one of 0 % to 100 %: an animation of no frames
// gives a fraction that is not a number, which once showed as the most negative integer.
TEST(MatrixAnimationPercentText, HeldToZeroToAHundred) {
    const double infinity = std::numeric_limits<double>::infinity();
    // Ordering comparisons with NaN are false, so a clamp made of them alone can let it through;
    // both signs are tried. Halves round up: 0.995 is 99.5% and gives 100%, while 0.424 gives 42%.
    const struct {
        double fraction;
        const char* text;
    } rows[] = {{std::nan(""), "0%"}, {-std::nan(""), "0%"}, {-0.25, "0%"}, {-infinity, "0%"}, {0.0, "0%"},
                {0.424, "42%"},       {0.995, "100%"},         {1.0, "100%"},  {3.5, "100%"},      {infinity, "100%"}};
    for (const auto& row : rows) EXPECT_EQ(MatrixAnimationLoadingModalViewController::percentText(row.fraction), row.text) << row.fraction;
}

TEST_F(ProgramStatusViewsTest, AViewIsDockedAboveTheWebViewOnlyWhereThereIsALayout) {
    WebView loose;
    auto* ignored = new QLabel("ignored");
    // Without a layout around the web view the label is not taken, so the test still owns it and
    // deletes it below.
    WebViewInputAccessory::setCustomInputAccessoryView(loose, ignored);
    EXPECT_FALSE(WebViewInputAccessory::customInputAccessoryView(loose)) << "no container to dock in";
    delete ignored;

    QWidget container;
    auto* layout = new QVBoxLayout(&container);
    auto* page = new WebView;
    layout->addWidget(page);
    QPointer<QLabel> first = new QLabel("first");
    WebViewInputAccessory::setCustomInputAccessoryView(*page, first);
    EXPECT_EQ(WebViewInputAccessory::customInputAccessoryView(*page), first);
    EXPECT_EQ(layout->indexOf(first), 0);
    EXPECT_EQ(layout->indexOf(page), 1);

    auto* second = new QLabel("second");
    WebViewInputAccessory::setCustomInputAccessoryView(*page, second);
    // No events have run since the call, so the replaced view has to be destroyed within it and
    // not by deleteLater().
    EXPECT_FALSE(first) << "a later view replaces the earlier one";
    EXPECT_EQ(layout->indexOf(second), 0);
    QPointer<QLabel> docked = second;
    delete page;
    // No event loop runs here to carry out deferred deletions, so they are sent by hand in case
    // the docked view is deleted that way.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(docked) << "the docked view goes with the web view";
}

}  // namespace
}  // namespace kuldar::test
