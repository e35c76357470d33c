#include "tests/support/Screenshot.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <cstdlib>

namespace kuldar::test {

QImage screenshot(QWidget& widget, const QString& name) {
    if (!widget.isVisible()) widget.show();
    QApplication::processEvents();
    const QImage image = widget.grab().toImage();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    image.save(QStringLiteral("%1/%2.png").arg(folder, name));
    return image;
}

bool colorNear(const QColor& actual, const QColor& expected, int tolerance) {
    return std::abs(actual.red() - expected.red()) <= tolerance && std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

QColor pixel(const QImage& image, QPoint at) {
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(QPoint(static_cast<int>(at.x() * ratio), static_cast<int>(at.y() * ratio)));
}

}  // namespace kuldar::test
