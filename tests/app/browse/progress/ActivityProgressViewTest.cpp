/*
 * Checks a progress bar in two layers: first the pure geometry that turns a size, a fraction and a
 * layout direction into a track and an optional fill, then the pixels the bar really paints. The
 * painted cases reuse the 100 x 6 size of the geometry cases, so the sampled columns follow from
 * the stroke ends checked there. The last test puts the bar in a window and switches the interface
 * style, reading the track colour after each step.
 */
#include "app/browse/progress/ActivityProgressView.h"
#include "tests/app/ui/kit/views/ViewsFixture.h"
#include "app/platform/Window.h"
#include "app/ui/kit/base/TrovColor.h"
#include "tests/support/Screenshot.h"

#include <QImage>
#include <QPainter>

namespace kuldar {
namespace {

using Stroke = ActivityProgressView::Stroke;

struct StrokeCase {
    const char* name;
    double fraction;
    Qt::LayoutDirection direction;
    // Empty means the track is drawn without a fill; this differs from strokesFor itself returning
    // nothing, which leaves no track either.
    std::optional<Stroke> fill;
};

// 100 x 6: the track runs one height in from each end.
TEST(ActivityProgressViewStrokes, TrackAndFillForFractionsAndDirections) {
    // The fraction is spread over the track's 88, not over the full width: half is 6 + 44 = 50,
    // and a quarter from the right is 94 - 22 = 72. Fractions above 1 stop at the far end of the
    // track, and zero or less gives no fill.
    const StrokeCase cases[] = {
        {"half", 0.5, Qt::LeftToRight, Stroke{6, 50, 6}},
        {"nothing", 0, Qt::LeftToRight, std::nullopt},
        {"negative", -0.2, Qt::LeftToRight, std::nullopt},
        {"all", 1, Qt::LeftToRight, Stroke{6, 94, 6}},
        {"past the end", 1.2, Qt::LeftToRight, Stroke{6, 94, 6}},
        {"half from the right", 0.5, Qt::RightToLeft, Stroke{94, 50, 6}},
        {"quarter from the right", 0.25, Qt::RightToLeft, Stroke{94, 72, 6}},
        {"past the end from the right", 1.2, Qt::RightToLeft, Stroke{94, 6, 6}},
    };
    for (const StrokeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto strokes = ActivityProgressView::strokesFor(QSizeF(100, 6), c.fraction, c.direction);
        ASSERT_TRUE(strokes);
        EXPECT_EQ(strokes->track, (Stroke{6, 94, 6}));
        EXPECT_EQ(strokes->fill, c.fill);
    }
    // A size without width or without height has no strokes at all, whatever the fraction.
    EXPECT_FALSE(ActivityProgressView::strokesFor(QSizeF(0, 6), 0.5, Qt::LeftToRight));
    EXPECT_FALSE(ActivityProgressView::strokesFor(QSizeF(100, 0), 0.5, Qt::LeftToRight));
}

class ActivityProgressViewLook : public test::ViewsFixture {
protected:
    // The bar painted at 100 x 6 on white.
    QImage paint(double fraction, Qt::LayoutDirection direction) {
        ActivityProgressView bar;
        bar.resize(100, 6);
        bar.setLayoutDirection(direction);
        bar.setFillColor(Qt::blue);
        bar.setUncompletedColor(Qt::gray);
        bar.setPercentComplete(fraction);
        QImage image(100, 6, QImage::Format_ARGB32);
        image.fill(Qt::white);
        // DrawChildren without DrawWindowBackground keeps Qt from filling the widget's background,
        // so the white stays wherever the bar paints nothing.
        bar.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
    // Row 3 is the middle of the 6-pixel height, clear of the upper and lower edges.
    static QColor at(const QImage& image, int x) { return image.pixelColor(x, 3); }
};

TEST_F(ActivityProgressViewLook, PaintsTrackAndFillWhereTheStrokesSay) {
    const QImage half = paint(0.5, Qt::LeftToRight);
    // The fill ends at 50, so 48 is still inside it. Column 60 is far enough past it to be track
    // even if a stroke end reached 3 pixels further.
    EXPECT_EQ(at(half, 20), QColor(Qt::blue));
    EXPECT_EQ(at(half, 48), QColor(Qt::blue));
    EXPECT_EQ(at(half, 60), QColor(Qt::gray));
    EXPECT_EQ(at(half, 93), QColor(Qt::gray));
    EXPECT_EQ(at(half, 99), QColor(Qt::white));

    const QImage none = paint(0, Qt::LeftToRight);
    EXPECT_EQ(at(none, 20), QColor(Qt::gray));

    const QImage over = paint(1.2, Qt::LeftToRight);
    EXPECT_EQ(at(over, 90), QColor(Qt::blue));
    EXPECT_EQ(at(over, 99), QColor(Qt::white));

    // Mirrored, the fill runs from 94 back to 50: column 80 is filled and column 30 is bare track.
    const QImage rtl = paint(0.5, Qt::RightToLeft);
    EXPECT_EQ(at(rtl, 80), QColor(Qt::blue));
    EXPECT_EQ(at(rtl, 30), QColor(Qt::gray));
}

TEST_F(ActivityProgressViewLook, RedrawsWhenItsFractionOrRadiusIsSet) {
    ActivityProgressView bar;
    bar.setBarCornerRadius(2);
    EXPECT_EQ(bar.barCornerRadius(), 2);
    bar.setPercentComplete(0.4);
    EXPECT_EQ(bar.percentComplete(), 0.4);

    QWidget page;
    makeWhitePage(page, QSize(220, 30));
    auto* shown = new ActivityProgressView(&page);
    shown->setGeometry(10, 12, 200, 6);
    shown->setPercentComplete(0.4);
    const QImage shot = test::screenshot(page, "activity-progress-bar");
    // The bar starts at x 10 and is 200 wide, so its track runs from 16 to 204 on the page. At 0.4
    // the fill ends near 16 + 75 = 91, which puts 40 in the fill and 170 in the track; y 15 is the
    // bar's middle row.
    EXPECT_TRUE(test::colorNear(test::pixel(shot, QPoint(40, 15)), shown->fillColor(), 12));
    EXPECT_TRUE(test::colorNear(test::pixel(shot, QPoint(170, 15)), shown->uncompletedColor(), 12));
}

// A bar shown before any progress is all track: on a dark card it must not glare white, and it
// follows a change of style while shown. A colour set by its owner wins in either style.
TEST_F(ActivityProgressViewLook, TrackFollowsTheStyleOfItsWindow) {
    Window window;
    window.resize(220, 30);
    auto* bar = new ActivityProgressView(&window);
    bar->setGeometry(10, 12, 200, 6);
    window.show();
    const auto trackPixel = [&] {
        QImage image(200, 6, QImage::Format_ARGB32);
        // Black differs from the colours expected below, so a bar that painted nothing would not
        // pass for a track.
        image.fill(Qt::black);
        bar->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return at(image, 100);
    };
    // Both styles are set explicitly, so the result does not depend on the style of the machine
    // running the test.
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Light);
    const QColor light = trackPixel();
    EXPECT_EQ(light, QColor(TrovColor::quevLightGray()));
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    const QColor dark = trackPixel();
    EXPECT_EQ(dark, ActivityProgressView::trackColor(InterfaceStyle::Dark));
    EXPECT_LT(dark.lightness(), 100) << "a dark grey on the dark card";
    EXPECT_EQ(bar->uncompletedColor(), dark);
    // The window is still dark here, so the grey read back shows the owner's colour replacing the
    // dark track colour.
    bar->setUncompletedColor(Qt::gray);
    EXPECT_EQ(trackPixel(), QColor(Qt::gray));
}

}  // namespace
}  // namespace kuldar
