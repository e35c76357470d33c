#include "app/browse/lists/ProgramCellBackgroundView.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QPaintEvent>
#include <QPainter>

namespace kuldar {

ProgramCellBackgroundView::ProgramCellBackgroundView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

QRect ProgramCellBackgroundView::filledRect(const QRect& bounds) {
    return bounds.adjusted(0, 0, 0, -std::min(bottomGap, bounds.height()));
}

void ProgramCellBackgroundView::paintEvent(QPaintEvent* event) {
    // Qt has already painted what lies beneath into the area; clearing it would punch a hole
    // through the window (black on screen) under the card's gap and shadow.
    QPainter painter(this);
    // In the dark style the light grey would frame every card in a bright line.
    QColor grey = ViewTraits::isDark(this) ? QColor(TrovColor::quevBlack()) : QColor(TrovColor::quevLightGray());
    grey.setAlphaF(fillAlpha);
    painter.fillRect(filledRect(rect()).intersected(event->rect()), grey);
}

}  // namespace kuldar
