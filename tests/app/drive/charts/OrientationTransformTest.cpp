/*
 * Checks the matrices that turn pitch, yaw and roll into the drawn disc, its underside and its
 * tail light, and the in-between matrix used while they animate. Tests either map a single point
 * or compare whole matrices, with a tolerance of 1e-5 because the angles pass through float
 * trigonometry. Composed expectations are written for row vectors and compared with the transposed
 * result, so a product reads left to right in the order the turns apply.
 */
#include "app/drive/charts/OrientationTransform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kuldar::test {
namespace {

void expectNear(const QVector3D& actual, const QVector3D& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-5);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-5);
    EXPECT_NEAR(actual.z(), expected.z(), 1e-5);
}

void expectNear(const QMatrix4x4& actual, const QMatrix4x4& expected) {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(actual(row, column), expected(row, column), 1e-5) << row << ", " << column;
}

// A rotation written for row vectors (p' = p·R): the transpose of Qt's.
QMatrix4x4 rowRotation(float degrees, float x, float y, float z) {
    QMatrix4x4 rotation;
    rotation.rotate(degrees, x, y, z);
    // Transposing reverses a product, (A·B)ᵀ = Bᵀ·Aᵀ, which is why factors built here multiply in
    // the opposite order to Qt's.
    return rotation.transposed();
}

TEST(OrientationTransformTest, IsTheIdentityForALevelRobot) {
    EXPECT_TRUE(OrientationTransform::fromAttitude(0, 0, 0).isIdentity());
}

TEST(OrientationTransformTest, TurnsByRollThenMinusPitchThenYaw) {
    // Three different non-zero angles, so that a swapped axis, a wrong sign or a changed order
    // gives another matrix.
    const float pitch = 20, yaw = 35, roll = -50;
    const QMatrix4x4 transform = OrientationTransform::fromAttitude(pitch, yaw, roll);
    // On row vectors: T = Rz(roll)·Rx(-pitch)·Ry(yaw).
    expectNear(transform.transposed(),
               rowRotation(roll, 0, 0, 1) * rowRotation(-pitch, 1, 0, 0) * rowRotation(yaw, 0, 1, 0));
}

TEST(OrientationTransformTest, YawTurnsAboutTheVerticalAndPitchTiltsAboutTheHorizontal) {
    const QMatrix4x4 yaw = OrientationTransform::fromAttitude(0, 90, 0);
    expectNear(yaw.map(QVector3D(0, 1, 0)), QVector3D(0, 1, 0));
    // A positive yaw carries +z to +x and +x to -z, so these two lines fix its sense as well as
    // its axis.
    expectNear(yaw.map(QVector3D(0, 0, 1)), QVector3D(1, 0, 0));
    expectNear(yaw.map(QVector3D(1, 0, 0)), QVector3D(0, 0, -1));

    const QMatrix4x4 pitch = OrientationTransform::fromAttitude(30, 0, 0);
    // Cosine of 30°. The y axis tilted by -30° about x becomes (0, cos 30°, -sin 30°), about (0,
    // 0.866, -0.5).
    const double half = std::sqrt(3.0) / 2;
    expectNear(pitch.map(QVector3D(1, 0, 0)), QVector3D(1, 0, 0));
    // -30° about x.
    expectNear(pitch.map(QVector3D(0, 1, 0)), QVector3D(0, float(half), -0.5f));
}

TEST(OrientationTransformTest, LaysTheDiscFlatAndPlacesItsUndersideAndTailLight) {
    const QMatrix4x4 level = OrientationTransform::fromAttitude(0, 0, 0);
    // The disc's top edge (up the screen) goes away from the viewer.
    expectNear(OrientationTransform::disc(level).map(QVector3D(0, -30, 0)), QVector3D(0, 0, -30));
    // The underside lies one point below the disc on the screen.
    expectNear(OrientationTransform::bottomDisc(level).map(QVector3D()), QVector3D(0, 1, 0));
    // A disc 60 high has a radius of 30, and at rest the light sits on the rim nearest the viewer,
    // at +z.
    expectNear(OrientationTransform::tailLight(level, 60).map(QVector3D()), QVector3D(0, 0, 30));

    // A quarter turn of yaw takes the tail light round to the right-hand rim.
    const QMatrix4x4 turned = OrientationTransform::fromAttitude(0, 90, 0);
    expectNear(OrientationTransform::tailLight(turned, 60).map(QVector3D()), QVector3D(30, 0, 0));

    // Row vectors: D = Rx(90°)·T, the underside (0, 0, -1) moved first.
    const QMatrix4x4 attitude = OrientationTransform::fromAttitude(20, 35, -50);
    expectNear(OrientationTransform::disc(attitude).transposed(), rowRotation(90, 1, 0, 0) * attitude.transposed());
    QMatrix4x4 down;
    down.translate(0, 0, -1);
    expectNear(OrientationTransform::bottomDisc(attitude).transposed(),
               down.transposed() * OrientationTransform::disc(attitude).transposed());
}

TEST(OrientationTransformTest, AnimatesTheTurnTheShortWayAndTheOffsetStraight) {
    const QMatrix4x4 from = OrientationTransform::tailLight(OrientationTransform::fromAttitude(0, 0, 0), 60);
    const QMatrix4x4 to = OrientationTransform::tailLight(OrientationTransform::fromAttitude(0, 90, 0), 60);
    expectNear(OrientationTransform::interpolated(from, to, 0), from);
    expectNear(OrientationTransform::interpolated(from, to, 1), to);
    const QMatrix4x4 halfway = OrientationTransform::interpolated(from, to, 0.5);
    // The offset is the plain average of (0, 0, 30) and (30, 0, 0). It cuts inside the rim, about
    // 21 from the centre instead of 30.
    expectNear(halfway.map(QVector3D()), QVector3D(15, 0, 15));
    const QMatrix4x4 yaw45 = OrientationTransform::fromAttitude(0, 45, 0);
    // Subtracting the mapped origin removes the offset and leaves the rotation alone, which must
    // be half of the 90° turn.
    expectNear(halfway.map(QVector3D(1, 0, 0)) - halfway.map(QVector3D()), yaw45.map(QVector3D(1, 0, 0)));
}

}  // namespace
}  // namespace kuldar::test
