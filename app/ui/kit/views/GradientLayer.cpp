#include "app/ui/kit/views/GradientLayer.h"

#include <QLinearGradient>
#include <QPainter>

namespace kuldar {

void GradientLayer::paint(QPainter& painter) const {
    if (colors.isEmpty() || frame.isEmpty()) return;
    if (colors.size() == 1) {
        painter.fillRect(frame, colors.front());
        return;
    }
    // Object mode spreads the gradient over the frame's unit square, as the points are given.
    QLinearGradient gradient(startPoint, endPoint);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    for (qsizetype i = 0; i < colors.size(); ++i)
        gradient.setColorAt(static_cast<double>(i) / static_cast<double>(colors.size() - 1), colors[i]);
    painter.fillRect(frame, gradient);
}

}  // namespace kuldar
