/*
 * Puts toasts into the last visible window and does nothing when none is visible. The short
 * overload adds the default duration and calls the long one, which builds the view and settles its
 * place.
 */
#include "app/ui/alerts/ApplicationToast.h"

#include "app/platform/Window.h"
#include "app/ui/kit/toast/Toast.h"
#include "app/ui/kit/toast/ToastView.h"

namespace kuldar {

void ApplicationToast::showToast(const QString& message, const QImage& image) {
    showToast(message, image, ToastManager::defaultDuration());
}

void ApplicationToast::showToast(const QString& message, const QImage& image, double seconds) {
    Window* window = toastWindow();
    if (!window) return;
    ToastView* toast = Toast::toastView(message, QString(), image, ToastManager::sharedStyle());
    if (!toast) return;
    ToastPosition position = ToastManager::defaultPosition();
    // The centre depends on the toast's height, so the toast is sized to the window before its
    // place is worked out.
    if (position.isPoint()) {
        toast->fitTo(window->size());
        position = ToastPosition::at(centreForToast(window->size(), toast->size()));
    }
    Toast::showToast(window, toast, seconds, position);
}

void ApplicationToast::hideToast() { Toast::hideToast(toastWindow()); }

// The platform's list keeps windows that are not on screen; a toast there would never be seen.
Window* ApplicationToast::toastWindow() {
    const QList<Window*> windows = Window::allWindows();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window)
        if ((*window)->isVisible()) return *window;
    return nullptr;
}

QPointF ApplicationToast::centreForToast(QSize window, QSize toast) {
    // A window of 400 by 800 and a toast 50 high give (200, 750).
    return {window.width() / 2.0, static_cast<double>(window.height() - toast.height())};
}

}  // namespace kuldar
