#include "app/robot/screens/FirmwareFillView.h"

#include "app/ui/kit/base/TrovColor.h"

#include <QPainter>

namespace kuldar {

FirmwareFillView::FirmwareFillView(QWidget* parent) : QWidget(parent) {}

QRectF FirmwareFillView::filledRect(const QRectF& r, double progress) {
    const double empty = (1 - progress) * r.height();
    return QRectF(r.x(), r.top() + empty, r.width(), r.height() - empty);
}

// The fill is measured on the whole panel, never on the part being redrawn: a new percentage
// repaints only the label's part, and a fill worked out from that part would stand at another
// height there than beside it.
void FirmwareFillView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(filledRect(QRectF(rect()), progress_), TrovColor::quevBlue().toQColor());
}

}  // namespace kuldar
