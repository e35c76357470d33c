#pragma once

#include <QPointF>
#include <QTransform>

namespace kuldar {

// A 4 x 4 transform of a view's layer in double precision. Points are rows (x, y, z, 1)
// multiplied by the matrix, then divided by their fourth component.
struct Transform3D {
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Transform3D identity() { return {}; }
    bool isIdentity() const { return *this == identity(); }

    // Where the point of the plane z = 0 lands.
    QPointF map(QPointF point) const;
    // The same mapping of the plane, for painting.
    QTransform toTransform() const;

    friend bool operator==(const Transform3D&, const Transform3D&) = default;
};

}  // namespace kuldar
