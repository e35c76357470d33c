/*
 * Takes pictures of widgets, either drawn by the widget itself or read from the screen, and judges
 * them by their pixels. Both kinds are saved in one folder beside the executable, so a repeated
 * name replaces the earlier picture.
 */
#include "tests/support/Screenshot.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QSet>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

namespace kuldar::test {

QImage screenshot(QWidget& widget, const QString& name) {
    if (!widget.isVisible()) widget.show();
    // Lets pending show, layout and paint events run before the picture is taken.
    QApplication::processEvents();
    const QImage image = widget.grab().toImage();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    image.save(QStringLiteral("%1/%2.png").arg(folder, name));
    return image;
}

QImage screenCapture(const QWidget& window, const QString& name) {
    QApplication::processEvents();
    QScreen* screen = window.screen();
    if (!screen) return QImage();
    const QRect area = window.frameGeometry();
    // Window id 0 means the whole screen, so whatever covers the area is captured too.
    const QImage image = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    image.save(QStringLiteral("%1/%2.png").arg(folder, name));
    return image;
}

bool paintedOnScreen(const QWidget& window, const QString& name) {
    if (const QWindow* handle = window.windowHandle(); !handle || handle->format().hasAlpha()) return false;
    const QImage image = screenCapture(window, name);
    if (image.isNull()) return false;
    QSet<QRgb> colours;
    int black = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            // Forces alpha to opaque, so that colours differ only by red, green and blue.
            const QRgb colour = image.pixel(x, y) | 0xFF000000u;
            colours.insert(colour);
            if (qRed(colour) < 8 && qGreen(colour) < 8 && qBlue(colour) < 8) ++black;
        }
    }
    // Rounds up because the loops start at 0: a width of 5 probes x = 0, 2 and 4, which is (5 + 1)
    // / 2 = 3.
    const int probed = ((image.width() + 1) / 2) * ((image.height() + 1) / 2);
    // Fails from nine tenths black upwards: with 100 probes, 89 black ones pass and 90 do not.
    return colours.size() > 1 && black * 10 < probed * 9;
}

testing::AssertionResult layersCurrent(QWidget& widget) {
    // Must be taken before the update() calls below, which would refresh the very pictures under
    // test.
    const QImage shown = widget.grab().toImage();
    widget.update();
    for (QWidget* child : widget.findChildren<QWidget*>()) child->update();
    const QImage fresh = widget.grab().toImage();
    if (shown == fresh) return testing::AssertionSuccess();
    // Ruled out first, since the pixel loop reads both images at the same coordinates.
    if (shown.size() != fresh.size()) return testing::AssertionFailure() << "the widget changed its size while drawn again";
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != fresh.pixel(x, y))
                return testing::AssertionFailure() << "a layer shows an old picture (first at pixel " << x << ", " << y
                                                   << "): a widget in it changed what it paints without asking to be repainted";
    return testing::AssertionSuccess();
}

bool colorNear(const QColor& actual, const QColor& expected, int tolerance) {
    return std::abs(actual.red() - expected.red()) <= tolerance && std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

QColor pixel(const QImage& image, QPoint at) {
    const qreal ratio = image.devicePixelRatio();
    // At a ratio of 2, the logical point (10, 5) is read at image pixel (20, 10).
    return image.pixelColor(QPoint(static_cast<int>(at.x() * ratio), static_cast<int>(at.y() * ratio)));
}

}  // namespace kuldar::test
