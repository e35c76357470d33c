/*
 * Finds the scroll bar's thumb in screenshots by comparing how dark the two ends of the track are,
 * first at the top and then at the largest offset. The page is white and must be shown and settled
 * before the bar's place is read.
 */
#include "tests/app/ui/kit/views/ViewsFixture.h"
#include "tests/support/Screenshot.h"

#include "app/ui/kit/views/ScrollView.h"

#include <QScrollBar>

namespace kuldar {
namespace {

using ScrollViews = test::ViewsFixture;

// How dark the rows of `area` are on average, 0 white to 255 black.
double darkness(const QImage& image, const QRect& area) {
    double sum = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence `<=`; the count
    // then matches width times height below. The area must not be empty.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) sum += 255 - qGray(image.pixel(x, y));
    return sum / (area.width() * area.height());
}

// The thumb is what stands out from the track: it sits where the content is scrolled to.
TEST_F(ScrollViews, TheThumbStandsOutWhereTheContentIs) {
    QWidget page;
    makeWhitePage(page, {200, 300});
    auto* scroll = new ScrollView(&page);
    scroll->setGeometry(page.rect());
    auto* content = new QWidget;
    // Five times the height of the page, so a thumb in proportion takes about a fifth of the track
    // and fits into the quarter measured at each end.
    content->resize(180, 1500);
    scroll->setWidget(content);
    page.show();
    settle();

    const QScrollBar* bar = scroll->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    const QRect track(bar->mapTo(&page, QPoint(0, 0)), bar->size());
    const QRect top(track.left(), track.top(), track.width(), track.height() / 4);
    const QRect bottom(track.left(), track.bottom() - track.height() / 4, track.width(), track.height() / 4);

    const QImage atTop = test::screenshot(page, QStringLiteral("scroll-view-top"));
    // The margin of 20 grey levels keeps slight shading of the track from passing as a thumb.
    EXPECT_GT(darkness(atTop, top), darkness(atTop, bottom) + 20) << "scrolled to the top";

    // The bar's maximum is the largest offset, and without animation the next screenshot already
    // shows the end position.
    scroll->setContentOffset({0, double(bar->maximum())}, false);
    const QImage atBottom = test::screenshot(page, QStringLiteral("scroll-view-bottom"));
    EXPECT_GT(darkness(atBottom, bottom), darkness(atBottom, top) + 20) << "scrolled to the bottom";
    EXPECT_LT(track.width(), 16) << "a thin bar leaves the content its width";
}

}  // namespace
}  // namespace kuldar
