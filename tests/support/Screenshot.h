#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

class QWidget;

namespace kuldar::test {

// Renders `widget` offscreen (shown and laid out first) and saves the picture as
// "screenshots/<name>.png" beside the test executable, so a person can look at it after the
// run. Tests probe the returned image's pixels; there are no golden images.
QImage screenshot(QWidget& widget, const QString& name);

// True when the two colours differ by at most `tolerance` in each channel.
bool colorNear(const QColor& actual, const QColor& expected, int tolerance = 8);

// The colour of one pixel, in the widget's logical coordinates.
QColor pixel(const QImage& image, QPoint at);

}  // namespace kuldar::test
