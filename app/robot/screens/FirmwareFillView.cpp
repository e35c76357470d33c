#include "app/robot/screens/FirmwareFillView.h"

#include "app/ui/kit/base/TrovColor.h"

#include <QPainter>
#include <QPaintEvent>

namespace kuldar {

FirmwareFillView::FirmwareFillView(QWidget* parent) : QWidget(parent) {}

QRectF FirmwareFillView::filledRect(const QRectF& r, double progress) {
    const double empty = (1 - progress) * r.height();
    return QRectF(r.x(), r.top() + empty, r.width(), r.height() - empty);
}

void FirmwareFillView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(filledRect(QRectF(event->rect()), progress_), TrovColor::quevBlue().toQColor());
}

}  // namespace kuldar
