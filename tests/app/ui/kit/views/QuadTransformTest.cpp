/*
 * Checks the transforms that carry a view's rectangle onto four chosen corner points, given either
 * as positions or as offsets from the corners. Results are compared by mapping the corners, and in
 * the special cases by reading the matrix itself.
 */
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace kuldar {
namespace {

// Compares within a small tolerance, since solving for the transform leaves rounding errors.
void expectNear(QPointF actual, QPointF expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-6) << "x";
    EXPECT_NEAR(actual.y(), expected.y(), 1e-6) << "y";
}

TEST(RectToQuad, CarriesEachCornerOfTheRectangleOntoItsPoint) {
    const QRectF rect(10, 20, 200, 100);
    // The points come as x, y pairs in the order top left, top right, bottom left, bottom right,
    // row by row and not around the outline.
    const Transform3D transform = ViewQuadrilateral::rectToQuad(rect, 15, 25, 230, 18, 5, 140, 250, 130);
    expectNear(transform.map(rect.topLeft()), {15, 25});
    expectNear(transform.map(rect.topRight()), {230, 18});
    expectNear(transform.map(rect.bottomLeft()), {5, 140});
    expectNear(transform.map(rect.bottomRight()), {250, 130});
    // The painting form of the transform agrees.
    expectNear(transform.toTransform().map(rect.bottomRight()), {250, 130});
}

TEST(RectToQuad, TheRectanglesOwnCornersGiveTheIdentity) {
    const QRectF rect(10, 20, 200, 100);
    const Transform3D transform = ViewQuadrilateral::rectToQuad(rect, 10, 20, 210, 20, 10, 120, 210, 120);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(transform.m[row][column], row == column ? 1.0 : 0.0, 1e-9) << row << "," << column;
}

TEST(RectToQuad, PointsOnOneLineGiveAFiniteFlatTransform) {
    // All four points have y 7, so no perspective mapping fits them. The result must still be
    // finite: zeros except for the last two entries of the diagonal.
    const Transform3D transform = ViewQuadrilateral::rectToQuad(QRectF(0, 0, 100, 50), 0, 7, 100, 7, 0, 7, 100, 7);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const double value = transform.m[row][column];
            EXPECT_TRUE(std::isfinite(value));
            const bool kept = (row == 2 && column == 2) || (row == 3 && column == 3);
            if (!kept) {
                EXPECT_EQ(value, 0.0) << row << "," << column;
            }
        }
    }
    EXPECT_EQ(transform.m[2][2], 1.0);
    EXPECT_EQ(transform.m[3][3], 1.0);
}

TEST(TransformForOffsets, IsTheIdentityUnlessTheAnchorIsTheTopLeftCorner) {
    QWidget view;
    view.resize(200, 100);
    const QPointF move(5, -3);
    // The offsets are not zero, yet the anchor is still the default one, so the answer is the
    // identity and the view stays put.
    EXPECT_TRUE(ViewQuadrilateral::transformForOffsetTL(&view, move, move, move, move).isIdentity());

    ViewLayer::of(&view).setAnchorPoint({0, 0});
    // Each offset is added to its own corner of the 200 by 100 view: the top right goes from (200,
    // 0) by (-10, 0) to (190, 0), the bottom right from (200, 100) by (4, -4) to (204, 96).
    const Transform3D transform = ViewQuadrilateral::transformForOffsetTL(&view, {5, 5}, {-10, 0}, {0, 8}, {4, -4});
    expectNear(transform.map({0, 0}), {5, 5});
    expectNear(transform.map({200, 0}), {190, 0});
    expectNear(transform.map({0, 100}), {0, 108});
    expectNear(transform.map({200, 100}), {204, 96});
}

}  // namespace
}  // namespace kuldar
