/*
 * Builds the matrices that place the disc, its underside and the tail light for an attitude, and
 * blends two such matrices for animation.
 */
#include "app/drive/charts/OrientationTransform.h"

#include <QGenericMatrix>
#include <QQuaternion>

namespace kuldar {

namespace {

QQuaternion turnOf(const QMatrix4x4& matrix) { return QQuaternion::fromRotationMatrix(matrix.toGenericMatrix<3, 3>()); }

}  // namespace

QMatrix4x4 OrientationTransform::fromAttitude(double pitch, double yaw, double roll) {
    // Each rotate() acts on points before the ones already in the matrix.
    QMatrix4x4 transform;
    // Yaw 90 alone takes (0, 0, 1), toward the viewer, to (1, 0, 0), on the right.
    transform.rotate(float(yaw), 0, 1, 0);
    transform.rotate(float(-pitch), 1, 0, 0);
    transform.rotate(float(roll), 0, 0, 1);
    return transform;
}

QMatrix4x4 OrientationTransform::disc(const QMatrix4x4& attitude) {
    QMatrix4x4 transform = attitude;
    transform.rotate(90, 1, 0, 0);
    return transform;
}

QMatrix4x4 OrientationTransform::bottomDisc(const QMatrix4x4& attitude) {
    QMatrix4x4 transform = disc(attitude);
    // At level attitude the quarter turn takes (0, 0, -1) to (0, 1, 0), one point down the screen.
    transform.translate(0, 0, -1);
    return transform;
}

QMatrix4x4 OrientationTransform::tailLight(const QMatrix4x4& attitude, double discHeight) {
    QMatrix4x4 transform = attitude;
    transform.translate(0, 0, float(discHeight / 2));
    return transform;
}

QMatrix4x4 OrientationTransform::interpolated(const QMatrix4x4& from, const QMatrix4x4& to, double progress) {
    const auto t = float(progress);
    // Blending the turns as quaternions keeps the image rigid; blending matrix entries could
    // shrink it midway.
    const QQuaternion turn = QQuaternion::slerp(turnOf(from), turnOf(to), t);
    const QVector3D offset = from.column(3).toVector3D() * (1 - t) + to.column(3).toVector3D() * t;
    QMatrix4x4 transform;
    // Comes before the turn so that the offset is not turned with it.
    transform.translate(offset);
    transform.rotate(turn);
    return transform;
}

}  // namespace kuldar
