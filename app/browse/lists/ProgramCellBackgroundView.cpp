#include "app/browse/lists/ProgramCellBackgroundView.h"

#include "app/ui/kit/base/TrovColor.h"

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
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(event->rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QColor grey = TrovColor::quevLightGray();
    grey.setAlphaF(fillAlpha);
    painter.fillRect(filledRect(rect()).intersected(event->rect()), grey);
}

}  // namespace kuldar
