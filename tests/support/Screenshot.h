#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

#include <gtest/gtest.h>

class QWidget;

namespace kuldar::test {

// Renders `widget` offscreen (shown and laid out first) and saves the picture as
// "screenshots/<name>.png" beside the test executable, so a person can look at it after the
// run. Tests probe the returned image's pixels; there are no golden images.
QImage screenshot(QWidget& widget, const QString& name);

// What a capture of the whole screen shows where the top-level `window` lies (its frame), as a
// classroom's screen sharing or recorder sees it, rather than what the window would draw; saved
// as "screenshots/<name>.png" too. It also tells whether the window shows painted there: more
// than one colour, and not black all over, with a visual without alpha (a window of another
// depth than the screen's shows black in a capture of the screen).
QImage screenCapture(const QWidget& window, const QString& name);
bool paintedOnScreen(const QWidget& window, const QString& name);

// The widget as it shows equals the widget drawn again after every widget in it asked to be
// repainted: no layer inside it shows a kept picture that a widget changed without asking.
testing::AssertionResult layersCurrent(QWidget& widget);

// True when the two colours differ by at most `tolerance` in each channel.
bool colorNear(const QColor& actual, const QColor& expected, int tolerance = 8);

// The colour of one pixel, in the widget's logical coordinates.
QColor pixel(const QImage& image, QPoint at);

}  // namespace kuldar::test
