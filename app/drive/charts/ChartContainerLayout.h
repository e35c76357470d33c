#pragma once

#include "app/drive/sensors/SensorChartStyle.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace kuldar {

// Where the parts of a sensor chart go inside its view: the chart itself (E), the x-axis title
// (X), the live-value view (L) and the centre of the rotated y-axis title (Y). The margins depend
// on the kind of chart and on whether the window is wide (regular width). Everything is in the
// chart view's coordinates. Plain geometry, so that the rules can be checked case by case.
class ChartContainerLayout {
public:
    struct Input {
        QSizeF size;
        SensorChartStyle style = SensorChartStyle::Line;
        bool xTitle = false;
        bool yTitle = false;
        // The live-value view's own height, when there is one.
        std::optional<double> liveHeight;
        bool regular = false;
        bool rightToLeft = false;
    };

    struct Frames {
        // The area the parts are laid out in: the whole view, less room for the y title.
        QRectF content;
        QRectF embed;
        std::optional<QRectF> xTitle;
        std::optional<QRectF> live;
        std::optional<QPointF> yTitleCentre;
    };

    static constexpr double yTitleRoom = 15;
    static constexpr double xTitleHeight = 20;

    static Frames layout(const Input& input);

private:
    static void placeVertically(const Input& input, Frames& frames);
    static void placeEmbedHorizontally(const Input& input, Frames& frames);
    static void placeLiveView(const Input& input, Frames& frames);
};

}  // namespace kuldar
