/*
 * Strokes the same ellipse twice on every paint, the wider dark pen first and the white one over
 * it.
 */
#include "app/drive/controls/ReticuleView.h"

#include <QPainter>

namespace kuldar {

ReticuleView::ReticuleView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ReticuleView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 5-wide pen reaches 2.5 beyond the line, so an inset of 3 keeps it unclipped.
    const QRectF ring = QRectF(rect()).adjusted(3, 3, -3, -3);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0, 90), 5));
    painter.drawEllipse(ring);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawEllipse(ring);
}

}  // namespace kuldar
