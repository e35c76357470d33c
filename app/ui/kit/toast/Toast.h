#pragma once

#include "app/ui/kit/toast/ToastManager.h"

#include <QImage>
#include <QString>

#include <functional>

class QWidget;

namespace kuldar {

class ToastView;

// Short messages over a window that go away by themselves. A window shows one toast at a time:
// a new one replaces the one up. Toasts never take a click.
class Toast {
public:
    // The plain message call: the shared style, default duration and default position.
    static void makeToast(QWidget* window, const QString& message);

    // A toast for the message, title and image (each may be empty), not yet shown; null when
    // all three are empty.
    static ToastView* toastView(const QString& message, const QString& title = {}, const QImage& image = {},
                                const ToastStyle& style = ToastManager::sharedStyle());
    // Shows the toast (taking it) in the window for `duration` seconds of main-queue time.
    static void showToast(QWidget* window, ToastView* toast, double duration, const ToastPosition& position);
    // Fades out and removes the toast shown in the window, if any.
    static void hideToast(QWidget* window);
    // The toast up in the window (null when none, or when it is on its way out).
    static ToastView* activeToast(QWidget* window);

private:
    static void remove(ToastView* toast);
    static void fade(ToastView* toast, double opacity, std::function<void()> ended);
};

}  // namespace kuldar
