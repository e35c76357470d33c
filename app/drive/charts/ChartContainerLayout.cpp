/*
 * Computes the frames of a sensor chart's parts from the view's size, the chart style and which
 * parts are present. The steps build on each other: the content area first, then the chart's top
 * and bottom, then its sides, and last the live view and the y title, which are placed from the
 * finished chart frame. Two predicates decide whether the live view goes beside the chart or below
 * it, and both the vertical step and the live view's placement rely on them, so that room is kept
 * where the view lands.
 */
#include "app/drive/charts/ChartContainerLayout.h"

namespace kuldar {

namespace {

constexpr double embedTop = 15;
constexpr double bareBottom = 10;        // neither x title nor live view below the chart
constexpr double orientationBottom = 35;  // an orientation view in a wide window
constexpr double liveBottom = 5;
constexpr double liveSide = 10;
constexpr double liveGap = 5;             // between the x title and a live view that follows it
constexpr double liveBelowChart = 10;     // between the chart and a live view without x title

bool isStyle(const ChartContainerLayout::Input& input, SensorChartStyle style) { return input.style == style; }

// The live view stands in a panel beside the chart, not below it.
bool liveViewBeside(const ChartContainerLayout::Input& input) {
    // The optional's presence counts and not its value: a live view of height 0 is still a live
    // view.
    if (!input.liveHeight || !input.regular) return false;
    // An x title sends the live view below the chart except for Location. Orientation therefore
    // gets the side panel only without an x title, Location with or without one.
    if (input.xTitle && !isStyle(input, SensorChartStyle::Location)) return false;
    return !isStyle(input, SensorChartStyle::Line) && !isStyle(input, SensorChartStyle::Bar);
}

// The live view follows the x title directly.
bool liveViewUnderTitle(const ChartContainerLayout::Input& input) {
    return input.liveHeight && input.xTitle && !isStyle(input, SensorChartStyle::Location);
}

}  // namespace

ChartContainerLayout::Frames ChartContainerLayout::layout(const Input& input) {
    Frames frames;
    frames.content = QRectF(QPointF(0, 0), input.size);
    if (input.yTitle) {
        // The y title takes its room on the reading side: the left, or the right in right-to-left
        // layouts.
        if (input.rightToLeft) frames.content.setRight(frames.content.right() - yTitleRoom);
        else frames.content.setLeft(frames.content.left() + yTitleRoom);
    }
    placeVertically(input, frames);
    // Has to follow the vertical step, since an orientation chart takes its width from the height
    // found there.
    placeEmbedHorizontally(input, frames);
    placeLiveView(input, frames);
    if (input.yTitle) {
        // Measured from the chart and not from the content's edge, so the title stays next to a
        // chart that is narrowed and centred.
        const double x = input.rightToLeft ? frames.embed.right() + 10 : frames.embed.left() - 10;
        frames.yTitleCentre = QPointF(x, frames.embed.center().y());
    }
    return frames;
}

void ChartContainerLayout::placeVertically(const Input& input, Frames& frames) {
    const QRectF& k = frames.content;
    const double liveHeight = input.liveHeight.value_or(0);
    double embedBottom = k.bottom() - bareBottom;
    if (isStyle(input, SensorChartStyle::Orientation) && input.regular) {
        embedBottom = k.bottom() - orientationBottom;
    } else if (input.xTitle) {
        double titleBottom = k.bottom();
        // The title sits on the bottom edge when no live view lies below it: there is none, or it
        // stands in the panel beside a Location chart.
        const bool reachesBottom =
            !input.liveHeight || (input.regular && isStyle(input, SensorChartStyle::Location));
        if (!reachesBottom) {
            // In a Line chart 300 high with a live view of 40, the title ends at 255, exactly
            // where the live view begins, and the chart ends at 235. A Location chart in a narrow
            // window leaves the gap, so its title ends at 250.
            titleBottom = k.bottom() - liveBottom - liveHeight;
            if (!liveViewUnderTitle(input)) titleBottom -= liveGap;
        }
        embedBottom = titleBottom - xTitleHeight;
    } else if (input.liveHeight && !liveViewBeside(input)) {
        embedBottom = k.bottom() - liveBottom - liveHeight - liveBelowChart;
    }
    frames.embed = QRectF(QPointF(k.left(), k.top() + embedTop), QPointF(k.right(), embedBottom));
    // The title spans the whole content width, even where the chart itself is made narrower
    // afterwards.
    if (input.xTitle) frames.xTitle = QRectF(k.left(), embedBottom, k.width(), xTitleHeight);
}

void ChartContainerLayout::placeEmbedHorizontally(const Input& input, Frames& frames) {
    const QRectF& k = frames.content;
    QRectF& embed = frames.embed;
    auto inset = [&](double margin) {
        embed.setLeft(k.left() + margin);
        embed.setRight(k.right() - margin);
    };
    auto centredWidth = [&](double width) {
        // Setting the left edge keeps the right one and so changes the width; the width has to be
        // set after it.
        embed.setLeft(k.center().x() - width / 2);
        embed.setWidth(width);
    };
    switch (input.style) {
    // As wide as it is high, which makes the chart a square.
    case SensorChartStyle::Orientation: centredWidth(embed.height()); break;
    case SensorChartStyle::Bar: inset(10); break;
    case SensorChartStyle::Line: inset(12); break;
    case SensorChartStyle::Location:
        // Half the width leaves room at the side for the live panel.
        if (input.liveHeight && input.regular) centredWidth(0.5 * k.width());
        else inset(12);
        break;
    }
}

void ChartContainerLayout::placeLiveView(const Input& input, Frames& frames) {
    if (!input.liveHeight) return;
    const QRectF& k = frames.content;
    const QRectF& embed = frames.embed;
    if (liveViewUnderTitle(input) || !liveViewBeside(input)) {
        const double bottom = k.bottom() - liveBottom;
        frames.live = QRectF(QPointF(k.left() + liveSide, bottom - *input.liveHeight), QPointF(k.right() - liveSide, bottom));
        return;
    }
    // In a Location chart with content 800 wide, the chart runs from 200 to 600 and the panel from
    // 620 to 780. Its height follows the chart here, not liveHeight.
    const double width = 0.2 * k.width();
    const double left = input.rightToLeft ? embed.left() - 20 - width : embed.right() + 20;
    frames.live = QRectF(QPointF(left, embed.top() + 20), QPointF(left + width, embed.bottom() - 15));
}

}  // namespace kuldar
