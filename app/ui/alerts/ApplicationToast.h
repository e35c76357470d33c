#pragma once

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>

namespace kuldar {

class Window;

// Toasts of the application: drawn in the last window of the application's windows (an overlay
// window while one is up, else the main window) with the toast component's shared style.
class ApplicationToast {
public:
    // With the toast component's default duration.
    static void showToast(const QString& message, const QImage& image = {});
    // A toast of the message and image (no title) for `seconds`. The start-up places toasts at a
    // point that follows the keyboard; these ignore such a point and stand centred, their centre
    // one toast height above the window's bottom. A named default place is kept.
    static void showToast(const QString& message, const QImage& image, double seconds);
    // Hides the toast shown in the last window.
    static void hideToast();

    // The last shown window of the application, or null.
    static Window* toastWindow();
    // The toast's centre in a window of that size, for a toast of that size.
    static QPointF centreForToast(QSize window, QSize toast);
};

}  // namespace kuldar
