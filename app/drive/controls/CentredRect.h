#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>

namespace kuldar {

// The frame of a view of `size` whose centre is `center`, in whole points.
inline QRect centredRect(QPointF center, QSizeF size)
{
    QRectF frame(QPointF(), size);
    frame.moveCenter(center);
    return frame.toRect();
}

}  // namespace kuldar
