/*
 * Maps points with z = 0, so the matrix's third row and third column have no effect and a 3 x 3
 * QTransform carries the same mapping.
 */
#include "app/ui/kit/views/Transform3D.h"

namespace kuldar {

QPointF Transform3D::map(QPointF point) const {
    const double x = point.x() * m[0][0] + point.y() * m[1][0] + m[3][0];
    const double y = point.x() * m[0][1] + point.y() * m[1][1] + m[3][1];
    const double w = point.x() * m[0][3] + point.y() * m[1][3] + m[3][3];
    return {x / w, y / w};
}

QTransform Transform3D::toTransform() const {
    return QTransform(m[0][0], m[0][1], m[0][3], m[1][0], m[1][1], m[1][3], m[3][0], m[3][1], m[3][3]);
}

}  // namespace kuldar
