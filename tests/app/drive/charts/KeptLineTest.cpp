#include "app/drive/charts/KeptLine.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace kuldar {
namespace {

constexpr QSize canvas{400, 300};

// A widening spiral of 300 points, crossing itself so that overlapping strokes show.
std::vector<QPointF> spiral(int from, int to) {
    std::vector<QPointF> points;
    for (int i = from; i < to; ++i) {
        const double t = i / 10.0;
        const double radius = 20 + i / 2.0;
        points.emplace_back(200 + radius * std::cos(t), 150 + 0.8 * radius * std::sin(t));
    }
    return points;
}

QPen bluePen() {
    QPen pen(QColor(40, 90, 220));
    pen.setWidthF(2);
    return pen;
}

QImage blank() {
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

QImage painted(const KeptLine& line) {
    QImage image = blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    line.paint(painter, {}, QRectF(QPointF(), canvas));
    return image;
}

// The chart library's way: every segment stroked on its own, straight onto the view.
QImage strokedWhole(const std::vector<QPointF>& points) {
    QImage image = blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(bluePen());
    for (size_t i = 1; i < points.size(); ++i) painter.drawLine(points[i - 1], points[i]);
    return image;
}

// The largest difference of any channel of any pixel.
int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

struct LineCase {
    const char* name;
    std::vector<QPointF> before;
    std::vector<QPointF> after;
    // Segments the change may stroke at most: what it adds, and a chunk at each end it changes
    // (one that lost points, or whose picture the new points leave).
    qint64 strokes;
};

TEST(KeptLine, AChangeAtTheEndsStrokesOnlyWhatItAddsAndLooksLikeTheLineStrokedWhole) {
    const qint64 chunk = KeptLine::chunkSegments;
    const std::vector<LineCase> cases = {
        {"points added at the end", spiral(0, 100), spiral(0, 150), 50 + chunk},
        {"the oldest points dropped and new ones added", spiral(0, 200), spiral(10, 215), 15 + 2 * chunk},
        {"points added at the front", spiral(50, 200), spiral(40, 200), 10 + chunk},
        {"points added at the front and dropped at the end", spiral(50, 200), spiral(40, 190), 10 + 2 * chunk},
        {"the newest points dropped", spiral(0, 200), spiral(0, 150), chunk},
        {"every point dropped but one", spiral(0, 200), spiral(199, 200), 0},
        {"a line unrelated to the last is stroked anew", spiral(0, 100), spiral(100, 200), 99},
        {"one point, then a line from it", spiral(0, 1), spiral(0, 80), 79},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        KeptLine line(bluePen());
        line.update(c.before);
        const qint64 before = line.strokedSegments();
        const KeptArea changed = line.update(c.after);
        EXPECT_LE(line.strokedSegments() - before, c.strokes);
        EXPECT_EQ(line.points(), c.after);
        // Only where chunks meet may the antialiased edges blend a shade apart.
        EXPECT_LE(largestDifference(painted(line), strokedWhole(c.after)), 3);
        // What changed on the picture lies inside the area reported.
        const QImage was = strokedWhole(c.before);
        const QImage is = strokedWhole(c.after);
        for (int y = 0; y < canvas.height(); y += 2) {
            for (int x = 0; x < canvas.width(); x += 2) {
                if (std::abs(qGray(was.pixel(x, y)) - qGray(is.pixel(x, y))) > 3) {
                    ASSERT_TRUE(changed.contains(QPointF(x, y))) << x << "," << y;
                }
            }
        }
    }
}

// A live path at its limit loses a point and gains one at every frame: a frame strokes two chunks
// at most, never the whole path.
TEST(KeptLine, ALongLineMovingAlongStrokesAFewSegmentsAFrame) {
    KeptLine line(bluePen());
    line.update(spiral(0, 300));
    EXPECT_EQ(line.strokedSegments(), 299);
    qint64 most = 0;
    double largestChange = 0;
    for (int frame = 1; frame <= 100; ++frame) {
        const qint64 before = line.strokedSegments();
        const KeptArea changed = line.update(spiral(frame, 300 + frame));
        most = std::max(most, line.strokedSegments() - before);
        double area = 0;
        for (const QRectF& place : changed.rects()) area += place.width() * place.height();
        largestChange = std::max(largestChange, area);
    }
    EXPECT_LE(most, 2 * KeptLine::chunkSegments + 1);
    const QRectF whole = line.bounds();
    EXPECT_LT(largestChange, whole.width() * whole.height() / 20) << "a frame repaints the places its ends moved, not the path";
    EXPECT_LE(largestDifference(painted(line), strokedWhole(spiral(100, 400))), 3);
}

// A dense line (a live sensor's ten seconds on a few hundred pixels) keeps about one picture's
// worth of pixels, not a wide margin around every chunk.
TEST(KeptLine, TheFullChunksOfADenseLineKeepPicturesCutToTheirStrokes) {
    std::vector<QPointF> points;
    for (int i = 0; i < 1800; ++i) points.emplace_back(i * 0.2, 150 + 100 * std::sin(i / 150.0));
    KeptLine line(bluePen());
    line.update(points);
    const auto [lowest, highest] = std::minmax_element(points.begin(), points.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
    const double drawn = (points.back().x() - points.front().x()) * (highest->y() - lowest->y());
    EXPECT_LT(double(line.keptPixels()), 1.5 * drawn);
    // Chunks meet every few pixels here: their antialiased edges may blend a shade more apart.
    constexpr int denseShade = 4;
    EXPECT_LE(largestDifference(painted(line), strokedWhole(points)), denseShade);
    // Moving along, the line is wiped at its old end and drawn on at its new one.
    for (int frame = 1; frame <= 20; ++frame) {
        for (int i = 0; i < 16; ++i) points.emplace_back(points.back().x() + 0.2, 150 + 100 * std::sin(points.back().x() / 30.0));
        points.erase(points.begin(), points.begin() + 16);
        line.update(points);
    }
    EXPECT_LE(largestDifference(painted(line), strokedWhole(points)), denseShade);
}

// A chunk too far out or too large for a picture is stroked at each paint instead.
TEST(KeptLine, AHugeChunkIsStrokedAtPaintAndNothingIsKeptForOneOutOfRange) {
    KeptLine huge(bluePen());
    huge.update({{-10000, 150}, {10000, 150}});
    EXPECT_EQ(huge.strokedSegments(), 0);
    EXPECT_LT(largestDifference(painted(huge), strokedWhole({{-10000, 150}, {10000, 150}})), 4);
    painted(huge);
    EXPECT_EQ(huge.strokedSegments(), 2) << "stroked at each of its two paints";

    KeptLine wild(bluePen());
    wild.update({{0, 0}, {qQNaN(), 1}, {1e300, 1e300}});
    EXPECT_EQ(largestDifference(painted(wild), blank()), 0);
}

}  // namespace
}  // namespace kuldar
