#include "app/drive/charts/KeptStrokeLayer.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kuldar {
namespace {

constexpr QSize canvas{300, 300};

QPen pathPen(const QColor& color = QColor(40, 90, 220)) {
    QPen pen(color);
    pen.setWidthF(2);
    return pen;
}

// A circle driven round `turns` times, cut where it turns along x as the location chart cuts
// it: each run keeps its points in x order, so the runs to the left are stored backwards, and
// each run begins with the point before its turn.
std::vector<KeptStrokeLayer::Line> circleRuns(double turns, const QPen& pen) {
    std::vector<KeptStrokeLayer::Line> runs;
    QPointF last;
    bool rightward = false;
    for (int step = 0; step < int(turns * 63); ++step) {
        const double angle = step / 10.0;
        const QPointF point(50 * std::cos(angle), 50 * std::sin(angle));
        if (step > 0) {
            const bool right = point.x() >= last.x();
            if (runs.empty() || right != rightward) {
                runs.push_back({pen, {last}});
                rightward = right;
            }
            runs.back().values.push_back(point);
        }
        last = point;
    }
    for (KeptStrokeLayer::Line& run : runs)
        std::sort(run.values.begin(), run.values.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
    return runs;
}

// In the layer's axes: -100 to 100 both ways over the canvas.
QPointF onCanvas(QPointF value) { return {(value.x() + 100) * 1.5, (100 - value.y()) * 1.5}; }

QImage blank() {
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

QImage painted(KeptStrokeLayer& layer) {
    QImage image = blank();
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    option.exposedRect = QRectF(QPointF(), canvas);
    layer.paint(&painter, &option, nullptr);
    return image;
}

// The chart library's way: each run a series, every segment stroked on its own.
QImage strokedRuns(const std::vector<KeptStrokeLayer::Line>& runs) {
    QImage image = blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const KeptStrokeLayer::Line& run : runs) {
        painter.setPen(run.pen);
        for (size_t i = 1; i < run.values.size(); ++i) painter.drawLine(onCanvas(run.values[i - 1]), onCanvas(run.values[i]));
    }
    return image;
}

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

struct JoinCase {
    const char* name;
    std::vector<KeptStrokeLayer::Line> lines;
    size_t kept;
    // Largest difference of a channel from the runs stroked one by one. The same pixels
    // antialiased over and over in one colour round a shade apart at each pass, in whatever
    // order the passes are kept (runs apart differ by 4 over twenty turns).
    int shades;
};

// A path driven round over itself many times is kept in a few long pictures, not one per run,
// and looks as its runs stroked one by one.
TEST(KeptStrokeLayer, JoinsTheRunsOfAPathAtTheirSharedEnds) {
    std::vector<KeptStrokeLayer::Line> twoColours = circleRuns(1, pathPen());
    for (size_t i = 1; i < twoColours.size(); i += 2) twoColours[i].pen = pathPen(Qt::red);
    std::vector<KeptStrokeLayer::Line> apart = circleRuns(1, pathPen());
    apart[1].values.front() += QPointF(0, 3);
    const std::vector<JoinCase> cases = {
        {"twenty turns round the same circle", circleRuns(20, pathPen()), 1, 6},
        {"runs in two pens stay apart", twoColours, twoColours.size(), 3},
        {"runs that do not meet stay apart", apart, 2, 3},
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.name);
        KeptStrokeLayer layer;
        layer.setJoinsPaths(true);
        layer.setPlot(QRectF(QPointF(), canvas), {-100, 100}, {-100, 100});
        layer.setLines(c.lines);
        ASSERT_EQ(layer.keptLines().size(), c.kept);
        size_t points = 0;
        for (const KeptStrokeLayer::Line& line : c.lines) points += line.values.size();
        size_t keptPoints = 0;
        for (const KeptLine& line : layer.keptLines()) keptPoints += line.points().size();
        EXPECT_EQ(keptPoints, points - (c.lines.size() - c.kept)) << "each shared end once";
        EXPECT_LE(largestDifference(painted(layer), strokedRuns(c.lines)), c.shades);
    }
}

// Live, the path loses its oldest points and gains new ones at every frame: the joined path
// follows. Round the same circle, the places the oldest run leaves are crossed by every later
// turn, which is stroked again there; never the whole path.
TEST(KeptStrokeLayer, AJoinedPathFollowsItsRunsFrameByFrame) {
    KeptStrokeLayer layer;
    layer.setJoinsPaths(true);
    layer.setPlot(QRectF(QPointF(), canvas), {-100, 100}, {-100, 100});
    const std::vector<KeptStrokeLayer::Line> whole = circleRuns(12, pathPen());
    std::vector<KeptStrokeLayer::Line> shown(whole.begin(), whole.begin() + 10);
    layer.setLines(shown);
    const qint64 path = layer.strokedSegments();
    for (size_t next = 10; next < whole.size(); ++next) {
        shown.erase(shown.begin());
        shown.push_back(whole[next]);
        const qint64 before = layer.strokedSegments();
        layer.setLines(shown);
        ASSERT_EQ(layer.keptLines().size(), 1u);
        EXPECT_LT(layer.strokedSegments() - before, path * 3 / 4);
    }
    EXPECT_LE(largestDifference(painted(layer), strokedRuns(shown)), 4) << "five turns over the same pixels";
}

}  // namespace
}  // namespace kuldar
