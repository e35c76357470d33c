/*
 * Paints a centred row of page dots from a page count and a current page. The setters store their
 * value and ask for a repaint, and painting takes each dot's place from dotRect.
 */
#include "app/drive/screens/PageDotsView.h"

#include "app/ui/kit/base/TrovColor.h"

#include <QPainter>

namespace kuldar {

namespace {
constexpr double dotSize = 7;
constexpr double dotPitch = 16;
}  // namespace

PageDotsView::PageDotsView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PageDotsView::setNumberOfPages(int count) {
    numberOfPages_ = std::max(0, count);
    updateGeometry();
    update();
}

// The page is not held to the count: one outside it leaves every dot grey.
void PageDotsView::setCurrentPage(int page) {
    currentPage_ = page;
    update();
}

// Each dot is centred in a slot 16 wide. In a view 80 wide, 3 pages take 48, so page 0 starts at
// 16 + 4.5 = 20.5; right to left it takes slot 2 and starts at 52.5.
QRectF PageDotsView::dotRect(int page) const {
    const double rowWidth = numberOfPages_ * dotPitch;
    const int slot = layoutDirection() == Qt::RightToLeft ? numberOfPages_ - 1 - page : page;
    const double left = (width() - rowWidth) / 2 + slot * dotPitch + (dotPitch - dotSize) / 2;
    return {left, (height() - dotSize) / 2, dotSize, dotSize};
}

QSize PageDotsView::sizeHint() const { return {int(numberOfPages_ * dotPitch), 20}; }

void PageDotsView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int page = 0; page < numberOfPages_; ++page) {
        painter.setBrush(page == currentPage_ ? QColor(TrovColor::quevBlue()) : QColor(TrovColor::quevGray()));
        painter.drawEllipse(dotRect(page));
    }
}

}  // namespace kuldar
