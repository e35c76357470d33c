#pragma once

#include <QMatrix4x4>

namespace kuldar {

// The turns that show the robot's attitude, in the drawing's own space: x to the right, y down
// the screen, z toward the viewer, in points about each layer's centre. Matrices map points as Qt
// does (column vectors, p' = M·p); written for row vectors (p' = p·T) each is the transpose, and
// the factors come in the opposite order.
class OrientationTransform {
public:
    // T: a point is turned first by roll about z, then by -pitch about x, then by yaw about y,
    // angles in degrees. Row vectors: T = Rz(roll)·Rx(-pitch)·Ry(yaw). All zeros: the identity.
    static QMatrix4x4 fromAttitude(double pitch, double yaw, double roll);
    // The disc, laid flat by a quarter turn about x and then turned by T: D = Rx(90°)·T.
    static QMatrix4x4 disc(const QMatrix4x4& attitude);
    // The disc's underside, one point below it along its normal: (0, 0, -1) moved, then D.
    static QMatrix4x4 bottomDisc(const QMatrix4x4& attitude);
    // The tail light at the disc's rim, facing the viewer: (0, 0, h/2) moved, then T.
    static QMatrix4x4 tailLight(const QMatrix4x4& attitude, double discHeight);
    // Partway from one turn and offset to another (0 to 1): the turn by the shorter way round,
    // the offset in a straight line, as an animation of a layer's transform moves.
    static QMatrix4x4 interpolated(const QMatrix4x4& from, const QMatrix4x4& to, double progress);
};

}  // namespace kuldar
