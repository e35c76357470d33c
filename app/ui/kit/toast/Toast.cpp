/*
 * Puts a ToastView into a window, times it and takes it away again. showToast() clears out the
 * toast still up, places the new one, fades it in and posts a close task; that task and
 * hideToast() both go through remove(), which fades out before deleting. The state lives on the
 * toast: closeTask is the pending timer, fade the running animation, and leaving makes
 * activeToast() pass over it.
 */
#include "app/ui/kit/toast/Toast.h"

#include "app/platform/Animator.h"
#include "app/ui/kit/toast/ToastView.h"

#include <chrono>

namespace kuldar {

void Toast::makeToast(QWidget* window, const QString& message) {
    showToast(window, toastView(message), ToastManager::defaultDuration(), ToastManager::defaultPosition());
}

ToastView* Toast::toastView(const QString& message, const QString& title, const QImage& image, const ToastStyle& style) {
    if (message.isEmpty() && title.isEmpty() && image.isNull()) return nullptr;
    return new ToastView(message, title, image, style);
}

ToastView* Toast::activeToast(QWidget* window) {
    if (!window) return nullptr;
    for (ToastView* toast : window->findChildren<ToastView*>(Qt::FindDirectChildrenOnly))
        if (!toast->leaving) return toast;
    return nullptr;
}

void Toast::showToast(QWidget* window, ToastView* toast, double duration, const ToastPosition& position) {
    if (!toast) return;
    if (!window) {
        delete toast;
        return;
    }
    while (ToastView* shown = activeToast(window)) {
        // deleteLater() keeps the old toast a child of the window for now, so without this mark
        // activeToast() would find it again and the loop would not end.
        shown->leaving = true;
        if (shown->closeTask) MainQueue::shared().cancel(shown->closeTask);
        if (auto running = std::exchange(shown->fade, nullptr)) running->finish();
        shown->hide();
        shown->deleteLater();
    }
    toast->setParent(window);
    // The size has to be settled first, as the centre of a top or bottom toast depends on its
    // height.
    toast->fitTo(window->size());
    const QPointF centre = position.centreIn(window->size(), toast->size(), toast->style().verticalPadding);
    toast->move(qRound(centre.x() - toast->width() / 2.0), qRound(centre.y() - toast->height() / 2.0));
    toast->setOpacity(0);
    toast->show();
    toast->raise();
    fade(toast, 1.0, {});
    const auto delay = std::chrono::duration_cast<MainQueue::Duration>(std::chrono::duration<double>(std::max(0.0, duration)));
    // The window may delete the toast before its time is up, hence the QPointer. Zeroing closeTask
    // tells remove() that there is no pending task left to cancel.
    toast->closeTask = MainQueue::shared().postAfter(delay, [toast = QPointer<ToastView>(toast)] {
        if (!toast) return;
        toast->closeTask = 0;
        remove(toast);
    });
}

void Toast::hideToast(QWidget* window) {
    if (ToastView* toast = activeToast(window)) remove(toast);
}

void Toast::remove(ToastView* toast) {
    // A toast hidden early must not have its timer fire later and start a second removal.
    if (toast->closeTask) MainQueue::shared().cancel(std::exchange(toast->closeTask, 0));
    toast->leaving = true;
    fade(toast, 0.0, [toast = QPointer<ToastView>(toast)] {
        if (!toast) return;
        toast->hide();
        toast->deleteLater();
    });
}

// A fade first ends the one under way, so two never pull the same toast both ways.
void Toast::fade(ToastView* toast, double opacity, std::function<void()> ended) {
    if (auto running = std::exchange(toast->fade, nullptr)) running->finish();
    toast->fade = Animator::animate({toast->style().fadeDuration, 0, AnimationCurve::EaseOut},
                                    {{toast, "opacity", opacity}}, std::move(ended));
}

}  // namespace kuldar
