/*
 * Drives a ribbon bar with synthetic mouse events and a hand-advanced queue, then checks its
 * geometry, key states, extra row and the commands its delegate hears. The fixture installs its
 * own queue as the main queue and makes animations immediate, so a long press matures only when a
 * test advances time, and an animation leaves a request to inspect. A typical test docks a bar at
 * the bottom of a host widget, presses at bar coordinates, advances the queue, moves or releases,
 * and reads the recorded picks. Widgets removed by the bar go through deferred deletion, which a
 * test flushes before checking that they are gone.
 */
#include "app/program/editor/TextCanvasRibbonView.h"

#include "app/platform/Animator.h"
#include "app/platform/Window.h"
#include "app/program/editor/TextCanvasRibbonInputView.h"
#include "app/program/editor/TextCanvasRibbonLabel.h"
#include "app/program/editor/TextCanvasRibbonViewDelegate.h"
#include "app/ui/kit/base/TrovColor.h"
#include "link/platform/ManualQueue.h"
#include "tests/app/program/editor/RibbonTestModels.h"
#include "tests/app/ui/kit/base/BundleFixture.h"
#include "tests/support/Screenshot.h"

#include <QApplication>
#include <QMouseEvent>

using namespace kuldar;
using namespace std::chrono_literals;
using kuldar::test::ribbonKey;

namespace {

struct RecordingDelegate : TextCanvasRibbonViewDelegate {
    void keyboardRibbonDidSelectItem(const TextCanvasRibbonModel& item) override { picks.append(item.action.command); }
    QStringList picks;
};

// A screen-like host with room above the bar for its extra row; the bar along its bottom.
class TextCanvasRibbonViewTest : public kuldar::test::BundleFixture {
protected:
    void SetUp() override {
        // Must come before a bar is made, so that the long-press delay is counted on this queue
        // and not in real time.
        MainQueue::install(&queue);
        Animator::setMode(Animator::Mode::Immediate);
        // Requests are kept in static state; without clearing, requests().last() could read an
        // animation of an earlier test.
        Animator::clearRequests();
    }
    void TearDown() override {
        // The host deletes the docked bar as its child, so it goes while the queue is still
        // installed and the delegate still exists.
        host.reset();
        MainQueue::install(nullptr);
    }

    TextCanvasRibbonView* dock(const QList<TextCanvasRibbonModel>& models, int width = 400) {
        // Docking again in the same test replaces the host and deletes the earlier bar with it, so
        // pointers from the first call must not be used afterwards.
        host = std::make_unique<QWidget>();
        host->resize(width, 160);
        QPalette white = host->palette();
        white.setColor(QPalette::Window, Qt::white);
        host->setPalette(white);
        host->setAutoFillBackground(true);
        TextCanvasRibbonView* bar = TextCanvasRibbonView::canvasRibbonViewWithModels(models, &delegate);
        bar->setParent(host.get());
        // The bar covers y 106 to 160 of the host; the 106 pixels above it leave room for a row of
        // 54.
        bar->setGeometry(0, 160 - 54, width, 54);
        host->show();
        QApplication::processEvents();
        return bar;
    }
    static void mouse(QWidget* bar, QEvent::Type type, QPointF at) {
        // Follows Qt's convention: a release no longer counts its button as held, and a move names
        // no button but still reports the left one as held.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, bar->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                          Qt::NoModifier);
        // Sent straight to the bar, whatever lies under the point, so the bar also gets points
        // outside itself, as a widget does that holds the mouse after a press.
        QApplication::sendEvent(bar, &event);
    }
    // Widgets passed to deleteLater wait for the event loop; this deletes them now, so that a
    // QPointer to them turns null.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // At a width of 400 each key is 100 wide: B, with three options, lies in the left half and D,
    // with two, in the right half, while A and C open no row.
    static QList<TextCanvasRibbonModel> groupedKeys() {
        return {ribbonKey("A"), ribbonKey("B", QStringList{"B1", "B2", "B3"}), ribbonKey("C"), ribbonKey("D", QStringList{"D1", "D2"})};
    }

    ManualQueue queue;
    RecordingDelegate delegate;
    std::unique_ptr<QWidget> host;
};

}  // namespace

TEST_F(TextCanvasRibbonViewTest, TheBarIsARowOfEqualKeysFillingItsWidth) {
    TextCanvasRibbonView* bar = dock(groupedKeys());
    EXPECT_EQ(bar->height(), 54);
    EXPECT_TRUE(bar->enableInputClicksWhenVisible());
    ASSERT_EQ(bar->inputViews().size(), 4);
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(bar->inputViews()[index]->geometry(), QRect(index * 100, 0, 100, 54));
        EXPECT_EQ(bar->inputViews()[index]->edgesToBorder(), 9u);
        EXPECT_EQ(bar->inputViews()[index]->ribbonTextModel(), groupedKeys()[index]);
    }
    // A later pass keeps the keys and follows the width.
    const QList<TextCanvasRibbonInputView*> keys = bar->inputViews();
    // 800 over four keys gives 200 each, so the last key starts at 600.
    bar->resize(800, 54);
    EXPECT_EQ(bar->inputViews(), keys);
    EXPECT_EQ(keys[3]->geometry(), QRect(600, 0, 200, 54));
}

TEST_F(TextCanvasRibbonViewTest, ANewBarIsAsWideAsTheKeyWindow) {
    Window window;
    window.resize(640, 480);
    window.show();
    // The bar has no parent here, so the test owns it; its width comes from the 640 wide window
    // shown above.
    std::unique_ptr<TextCanvasRibbonView> bar(TextCanvasRibbonView::canvasRibbonViewWithModels(groupedKeys(), &delegate));
    EXPECT_EQ(bar->size(), QSize(640, 54));
    EXPECT_EQ(bar->delegate(), &delegate);
    EXPECT_EQ(bar->characterModels(), groupedKeys());
}

TEST_F(TextCanvasRibbonViewTest, AClickPicksTheKeyAndPressesItMeanwhile) {
    TextCanvasRibbonView* bar = dock(groupedKeys());
    // x 250 falls in the third key, which spans 200 to 300.
    mouse(bar, QEvent::MouseButtonPress, {250, 27});
    EXPECT_EQ(bar->selectedView(), bar->inputViews()[2]);
    EXPECT_EQ(bar->inputViews()[2]->state(), 2u);
    queue.advance(100ms);
    mouse(bar, QEvent::MouseButtonRelease, {250, 27});
    EXPECT_EQ(delegate.picks, QStringList{"C"});
    EXPECT_EQ(bar->inputViews()[2]->state(), 0u);
    EXPECT_EQ(bar->extraRow(), nullptr);
}

TEST_F(TextCanvasRibbonViewTest, AHeldKeysRowSpringsUpAboveTheBarAndSlidesBackBehindItAfterThePick) {
    TextCanvasRibbonView* bar = dock(groupedKeys());
    mouse(bar, QEvent::MouseButtonPress, {150, 27});
    queue.advance(250ms);
    ASSERT_NE(bar->extraRow(), nullptr);
    QPointer<QWidget> row = bar->extraRow();
    EXPECT_EQ(row->parentWidget(), host.get());
    // Three options of 100 make 300. The row starts at the bar's left edge, not above the held key
    // at x 100, and its y of 52 puts its bottom on the bar's top at 106.
    EXPECT_EQ(row->geometry(), QRect(0, 160 - 108, 300, 54));
    ASSERT_EQ(bar->extraRowKeys().size(), 3);
    EXPECT_EQ(bar->extraRowKeys()[1]->geometry(), QRect(100, 0, 100, 54));
    EXPECT_EQ(bar->extraRowKeys()[0]->edgesToBorder(), 9u);
    EXPECT_EQ(bar->longPressedView(), bar->inputViews()[1]);
    EXPECT_EQ(bar->inputViews()[1]->state(), 1u);
    // Stacked under the bar, so it can slide out from behind it.
    EXPECT_LT(host->children().indexOf(row), host->children().indexOf(bar));
    ASSERT_FALSE(Animator::requests().isEmpty());
    EXPECT_EQ(Animator::requests().last().duration, 0.1);
    EXPECT_EQ(Animator::requests().last().curve, AnimationCurve::Spring);
    EXPECT_EQ(Animator::requests().last().springVelocity, 1.0);

    // y -20 in the bar is y 86 in the host, inside the row's 52 to 106, and x 150 falls in the
    // second option, B2.
    mouse(bar, QEvent::MouseMove, {150, -20});
    EXPECT_EQ(bar->selectedView(), bar->extraRowKeys()[1]);
    EXPECT_EQ(bar->extraRowKeys()[1]->state(), 1u);
    EXPECT_EQ(bar->inputViews()[1]->state(), 2u);
    const QImage open = kuldar::test::screenshot(*host, "text-canvas-ribbon-open-row");
    // Both samples lie 8 pixels below the row's top: x 150 in the chosen option, x 250 in the one
    // beside it, which must stay white.
    EXPECT_TRUE(kuldar::test::colorNear(kuldar::test::pixel(open, {150, 160 - 100}), TrovColor::ribbonButtonSelectedColor(), 2));
    EXPECT_TRUE(kuldar::test::colorNear(kuldar::test::pixel(open, {250, 160 - 100}), Qt::white, 2));

    mouse(bar, QEvent::MouseButtonRelease, {150, -20});
    EXPECT_EQ(delegate.picks, QStringList{"B2"});
    // The bar lets go of the row at once, but the widget itself lives until the deferred delete
    // runs.
    EXPECT_EQ(bar->extraRow(), nullptr);
    EXPECT_EQ(Animator::requests().last().duration, 0.2);
    flushDeletes();
    EXPECT_TRUE(row.isNull());
}

TEST_F(TextCanvasRibbonViewTest, ARowOfTheRightHalfEndsAtTheBarsRightEdge) {
    TextCanvasRibbonView* bar = dock(groupedKeys());
    mouse(bar, QEvent::MouseButtonPress, {350, 27});
    queue.advance(250ms);
    ASSERT_NE(bar->extraRow(), nullptr);
    // D's two options make 200, and ending at the bar's right edge of 400 puts the row's start at
    // 200.
    EXPECT_EQ(bar->extraRow()->geometry(), QRect(200, 160 - 108, 200, 54));
    EXPECT_EQ(bar->extraRowKeys()[0]->edgesToBorder(), 11u);
    // y 150 is far below the bar's 54, so the pointer has left both bar and row; the row closes
    // and the later release has nothing to pick.
    mouse(bar, QEvent::MouseMove, {350, 150});
    EXPECT_EQ(bar->extraRow(), nullptr);
    mouse(bar, QEvent::MouseButtonRelease, {350, 150});
    EXPECT_TRUE(delegate.picks.isEmpty());
}

TEST_F(TextCanvasRibbonViewTest, HidingTheBarMidTouchPicksNothingAndRemovesTheRow) {
    TextCanvasRibbonView* bar = dock(groupedKeys());
    mouse(bar, QEvent::MouseButtonPress, {150, 27});
    queue.advance(250ms);
    QPointer<QWidget> row = bar->extraRow();
    ASSERT_FALSE(row.isNull());
    bar->hide();
    flushDeletes();
    EXPECT_TRUE(row.isNull());
    // The release still arrives after the hide, and must find no key left to pick.
    mouse(bar, QEvent::MouseButtonRelease, {150, 27});
    EXPECT_TRUE(delegate.picks.isEmpty());
    EXPECT_EQ(bar->inputViews()[1]->state(), 0u);
}

TEST_F(TextCanvasRibbonViewTest, TheShippedKeysReadAsOneFlatRowOnTheDesktop) {
    ASSERT_TRUE(loadShipped());
    const QList<TextCanvasRibbonModel> row = TextCanvasRibbonModel::flatRow(TextCanvasRibbonModel::canvasRibbonModel());
    TextCanvasRibbonView* bar = dock(row, 1024);
    const QImage image = kuldar::test::screenshot(*bar, "text-canvas-ribbon-flat");
    for (TextCanvasRibbonInputView* key : bar->inputViews()) {
        // Every label fits its key.
        const TextCanvasRibbonLabel* label = key->inputCharacterLabel();
        // Leaves at least 8 pixels of the key's width free beside the text.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), key->width() - 8) << label->text().toStdString();
        EXPECT_EQ(key->extraOptionsContainer(), nullptr);
    }
    EXPECT_TRUE(kuldar::test::colorNear(kuldar::test::pixel(image, {20, 50}), TrovColor::ribbonButtonBottomRowNormalColor(), 2));

    // The grouped look, as other devices would show it.
    TextCanvasRibbonView* grouped = dock(TextCanvasRibbonModel::canvasRibbonModel(), 1024);
    // The pointer stays on the held key and never enters the row, yet the release still picks a
    // command.
    mouse(grouped, QEvent::MouseButtonPress, {grouped->inputViews()[6]->geometry().center()});
    queue.advance(250ms);
    ASSERT_NE(grouped->extraRow(), nullptr);
    kuldar::test::screenshot(*host, "text-canvas-ribbon-grouped");
    mouse(grouped, QEvent::MouseButtonRelease, {grouped->inputViews()[6]->geometry().center()});
    EXPECT_EQ(delegate.picks, QStringList{" + "});
}
