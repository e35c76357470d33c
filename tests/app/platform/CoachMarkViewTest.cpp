/*
 * The tests lay a coach mark over a small white window and check where it lies, what it paints and
 * how it treats clicks and dismissal. The mark darkens the window except for a region around its
 * target, and a highlighter decides how that region looks, either by giving a picture or by
 * drawing. Painting is judged by single pixels of a screenshot, so the coordinates in the tests
 * follow from the geometry set up in the fixture. Animations end at once, except where a test
 * holds the fade-out to look at the mark during it.
 */
#include "app/platform/Animator.h"
#include "app/platform/CoachMarkGlowHighlighter.h"
#include "app/platform/CoachMarkView.h"
#include "app/platform/ViewController.h"
#include "app/platform/Window.h"
#include "link/platform/ManualQueue.h"
#include "tests/support/Click.h"
#include "tests/support/Screenshot.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kuldar {
namespace {

// Answers a green square as its picture for every region.
class LayerHighlighter : public CoachMarkHighlighter {
public:
    // The region is ignored and the square is only 20 by 20, much smaller than the cut-out, so a
    // test can see both the picture and what shows around it.
    std::optional<QImage> layerForRegion(const QRectF&) const override {
        QImage square(20, 20, QImage::Format_ARGB32_Premultiplied);
        square.fill(Qt::green);
        return square;
    }
    void draw(QPainter&, const QRectF&) const override { ADD_FAILURE() << "a highlighter with a picture is not asked to draw"; }
};

// A white window with a red target and a button elsewhere, on virtual time.
class CoachMarkTest : public testing::Test {
protected:
    // The target covers x 100 to 180 and y 100 to 140, so its centre is (140, 120). The button
    // covers x 10 to 90 and y 10 to 40, clear of the target's cut-out, so a click at (30, 20)
    // lands on it when nothing is in the way.
    void SetUp() override {
        MainQueue::install(&queue);
        Animator::setMode(Animator::Mode::Immediate);
        auto* root = new ViewController;
        root->setAutoFillBackground(true);
        root->setPalette(QPalette(Qt::white));
        target = new QWidget(root);
        target->setAutoFillBackground(true);
        target->setPalette(QPalette(Qt::red));
        target->setGeometry(100, 100, 80, 40);
        elsewhere = new QPushButton(QStringLiteral("Elsewhere"), root);
        elsewhere->setGeometry(10, 10, 80, 30);
        window.setRootViewController(root);
        window.resize(400, 300);
        window.show();
    }
    // The mode is set back because a test may have left it at Held. The mark may be gone already;
    // the QPointer is then null and the delete does nothing. The queue is a member of the fixture,
    // so it is uninstalled here, before it is destroyed.
    void TearDown() override {
        Animator::setMode(Animator::Mode::Immediate);
        delete mark.data();
        QApplication::processEvents();
        MainQueue::install(nullptr);
    }

    // With no offset and a margin of 10 the region is the target grown on all sides: x 90 to 190
    // and y 90 to 150. The pixel checks in the tests below rely on these numbers.
    CoachMarkView* makeMark(std::shared_ptr<CoachMarkHighlighter> highlighter, CoachMarkView::DismissHandler handler = {}) {
        mark = new CoachMarkView(QStringLiteral("Title"), QStringLiteral("Message"), QStringLiteral("key"), std::move(handler));
        mark->setHighlighter(std::move(highlighter));
        mark->setupForView(target, QPointF(0, 0), 10);
        mark->present();
        return mark;
    }

    ManualQueue queue;
    Window window;
    QWidget* target = nullptr;
    QPushButton* elsewhere = nullptr;
    QPointer<CoachMarkView> mark;
};

TEST_F(CoachMarkTest, CoversTheTargetsWindowAndFollowsTheTarget) {
    mark = new CoachMarkView(QStringLiteral("Title"), QStringLiteral("Message"), QStringLiteral("key"), {});
    // The region is the target's rectangle moved by the offset and grown by the margin on each
    // side: x is 100 + 5 - 10 = 95, y is 100 - 3 - 10 = 87, and the size is 80 + 20 by 40 + 20.
    mark->setupForView(target, QPointF(5, -3), 10);
    mark->present();
    EXPECT_EQ(mark->title(), QStringLiteral("Title"));
    EXPECT_EQ(mark->message(), QStringLiteral("Message"));
    EXPECT_EQ(mark->key(), QStringLiteral("key"));
    EXPECT_EQ(mark->parentWidget(), &window);
    EXPECT_EQ(mark->geometry(), window.rect());
    EXPECT_EQ(window.childAt(50, 200), mark.data()) << "above the window's screens";
    EXPECT_EQ(mark->region(), QRectF(95, 87, 100, 60));

    // Declared before scope, so that it outlives the connection. The mark itself lives on until
    // TearDown and could otherwise still count into a dead variable.
    int changes = 0;
    QObject scope;  // the counting ends with the test
    QObject::connect(mark.data(), &CoachMarkView::regionChanged, &scope, [&] { ++changes; });
    target->move(150, 120);
    EXPECT_EQ(mark->region(), QRectF(145, 107, 100, 60));
    target->parentWidget()->move(0, 20);  // an ancestor moves the target too
    EXPECT_EQ(mark->region(), QRectF(145, 127, 100, 60));
    // A lower bound only: two moves must be told, but one move may be told more than once.
    EXPECT_GE(changes, 2);
    window.resize(500, 350);
    EXPECT_EQ(mark->geometry(), window.rect());
}

TEST_F(CoachMarkTest, WithoutTargetItDarkensTheKeyWindowWhole) {
    mark = new CoachMarkView({}, {}, std::nullopt, {});
    mark->present();
    EXPECT_EQ(mark->parentWidget(), &window);
    EXPECT_TRUE(mark->region().isEmpty());
    const QImage picture = test::screenshot(window, QStringLiteral("coach-mark-without-target"));
    // White is 255, and 76 is about three tenths of it: that much of the window's brightness is
    // left under the darkening.
    EXPECT_TRUE(test::colorNear(test::pixel(picture, {300, 250}), QColor(76, 76, 76)));
}

// Far away the window is darkened; the highlighter's shape is cut out, so the target shows as
// it is; the glow brightens the darkening just outside the cut-out.
TEST_F(CoachMarkTest, TheGlowHighlighterCutsItsShapeAndGlowsAroundIt) {
    auto glow = std::make_shared<CoachMarkGlowHighlighter>();
    glow->setHighlightType(CoachMarkGlowHighlighter::RoundedRectangle);
    glow->setHighlightColor(Qt::white);
    makeMark(glow);
    const QImage picture = test::screenshot(window, QStringLiteral("coach-mark-glow"));
    const QColor dark(76, 76, 76);
    EXPECT_TRUE(test::colorNear(test::pixel(picture, {350, 250}), dark));
    EXPECT_TRUE(test::colorNear(test::pixel(picture, {140, 120}), Qt::red));
    // y 95 lies above the target, which starts at 100, but inside the region, which starts at 90,
    // so the plain white window shows there.
    EXPECT_TRUE(test::colorNear(test::pixel(picture, {140, 95}), Qt::white)) << "the margin is cut out too";
    // y 84 is 6 pixels outside the region. Without a glow its red would be 76 like the rest; it
    // must be above 96.
    EXPECT_GT(test::pixel(picture, {140, 84}).red(), dark.red() + 20) << "glow just outside the cut-out";
}

TEST_F(CoachMarkTest, APictureOfTheHighlighterLiesCentredOnTheCutRegion) {
    makeMark(std::make_shared<LayerHighlighter>());
    const QImage picture = test::screenshot(window, QStringLiteral("coach-mark-layer"));
    // The picture is centred on (140, 120) and covers x 130 to 150 and y 110 to 130. The points
    // below step outwards from it: the target beside the picture, the margin at x 92, and the
    // darkened window at x 85, beyond the region's edge at 90.
    EXPECT_TRUE(test::colorNear(test::pixel(picture, {140, 120}), Qt::green));
    EXPECT_TRUE(test::colorNear(test::pixel(picture, {105, 105}), Qt::red)) << "the region is cut out around the picture";
    EXPECT_TRUE(test::colorNear(test::pixel(picture, {92, 120}), Qt::white));
    EXPECT_TRUE(test::colorNear(test::pixel(picture, {85, 120}), QColor(76, 76, 76)));
}

TEST_F(CoachMarkTest, ClicksEndingOnItDoNothing) {
    makeMark(std::make_shared<CoachMarkGlowHighlighter>());
    int clicks = 0;
    QObject scope;
    QObject::connect(elsewhere, &QPushButton::clicked, &scope, [&] { ++clicks; });
    test::clickAt(window, {30, 20});
    test::clickAt(window, {30, 20});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_FALSE(mark->isDismissed());
}

TEST_F(CoachMarkTest, DismissRunsItsHandlerOnceLetsClicksThroughAndGoes) {
    // Holding the fade-out keeps the mark visible and alive after dismiss(), so that the click
    // below meets it while it is fading.
    Animator::setMode(Animator::Mode::Held);
    int handled = 0;
    makeMark(std::make_shared<CoachMarkGlowHighlighter>(), [&] {
        ++handled;
        // The mark must count as dismissed before it runs its handler; otherwise this call would
        // run the handler again without end.
        mark->dismiss();  // a handler that asks again
    });
    mark->dismiss();
    mark->dismiss();
    EXPECT_EQ(handled, 1);
    // Three calls to dismiss() start a single fade. The assertion also guards last() below against
    // an empty list.
    ASSERT_EQ(Animator::requests().size(), 1);
    EXPECT_DOUBLE_EQ(Animator::requests().last().duration, CoachMarkView::fadeOutDuration);

    int clicks = 0;
    QObject scope;
    QObject::connect(elsewhere, &QPushButton::clicked, &scope, [&] { ++clicks; });
    test::clickAt(window, {30, 20});
    EXPECT_EQ(clicks, 1) << "clicks go through while it fades out";

    Animator::finishHeld();
    EXPECT_FALSE(mark->isVisible());
    QApplication::processEvents();
    // The mark goes by a deferred delete, which needs sending by hand as no event loop runs here.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(mark.isNull());
}

// Type 7 is none of the named ones and falls back to the plain rectangle. A circle about the
// centre that takes in the corners of a 100 by 40 region needs a radius of about 54, so it must
// reach well above and below the region.
TEST(CoachMarkGlowHighlighter, ShapesByHighlightType) {
    const QRectF region(0, 0, 100, 40);
    struct Row {
        int type;
        bool coversCorner;
        bool reachesBeyond;
    };
    for (const Row& row : {Row{CoachMarkGlowHighlighter::Rectangle, true, false},
                           Row{CoachMarkGlowHighlighter::RoundedRectangle, false, false},
                           Row{CoachMarkGlowHighlighter::Circle, true, true}, Row{7, true, false}}) {
        CoachMarkGlowHighlighter glow;
        glow.setHighlightType(row.type);
        const QPainterPath shape = glow.shapeFor(region);
        EXPECT_EQ(shape.contains(QPointF(0.5, 0.5)), row.coversCorner) << row.type;
        EXPECT_TRUE(shape.contains(region.center())) << row.type;
        // The extra 1 leaves room for rounding in the path's bounds.
        EXPECT_EQ(shape.boundingRect().height() > region.height() + 1, row.reachesBeyond) << row.type;
        EXPECT_FALSE(glow.layerForRegion(region));
    }
}

}  // namespace
}  // namespace kuldar
