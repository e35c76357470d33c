/*
 * Stands in for a card during its motion: each setPose stores the pose and schedules a repaint,
 * and painting stretches the picture into the rectangle worked out from that pose.
 */
#include "app/ui/popups/presentation/PopoutSnapshot.h"

#include <QPainter>

namespace kuldar {

PopoutSnapshot::PopoutSnapshot(QWidget* container, QPixmap picture, QSize cardSize)
    : QWidget(container), picture_(std::move(picture)), cardSize_(cardSize) {
    setObjectName(QStringLiteral("popoutSnapshot"));
    // Clicks pass through to whatever lies beneath the picture.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // Filling the container from its (0, 0) makes this widget's coordinates the container's, which
    // the poses rely on. The size is taken once and does not follow a later resize.
    setGeometry(container->rect());
}

void PopoutSnapshot::setPose(const PopoutPose& pose) {
    pose_ = pose;
    update();
}

QRectF PopoutSnapshot::drawnRect() const {
    const QSizeF size = cardSize_ * pose_.scale;
    return {pose_.centre - QPointF(size.width() / 2, size.height() / 2), size};
}

void PopoutSnapshot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(pose_.alpha);
    painter.drawPixmap(drawnRect(), picture_, QRectF(picture_.rect()));
}

}  // namespace kuldar
