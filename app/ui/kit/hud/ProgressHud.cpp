/*
 * Drives the single HUD from one shared state. The show functions meet in showDisplay, which finds
 * or creates the overlay, sets its content, fades it in if needed and, for success or error,
 * schedules a dismissal. dismiss() fades it out, and only the end of that fade clears the state,
 * uncovers the window and posts the notice. Nothing is locked and widgets are involved, so calls
 * belong on the GUI thread.
 */
#include "app/ui/kit/hud/ProgressHud.h"

#include "app/platform/Animator.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/Window.h"
#include "app/ui/kit/hud/ProgressHudView.h"
#include "link/platform/MainQueue.h"

#include <algorithm>
#include <chrono>

namespace kuldar {

const QString ProgressHud::didReceiveTouchEventNotification = QStringLiteral("ProgressHudDidReceiveTouchEventNotification");
const QString ProgressHud::didDisappearNotification = QStringLiteral("ProgressHudDidDisappearNotification");

namespace {

// `visible` stays true during the fade-out, and `dismissing` marks that phase, so `dismissing` is
// set only while `visible` is. An `autoClose` of 0 means that no close is pending.
struct HudState {
    QPointer<ProgressHudView> view;
    HudAppearance appearance;
    bool visible = false;
    bool dismissing = false;
    // Each fade knows its number; a fade that a later show or dismiss overtook ends without effect.
    quint64 fadeNumber = 0;
    std::shared_ptr<AnimationRun> fade;
    MainQueue::TaskId autoClose = 0;
};

HudState& state() {
    static HudState hud;
    return hud;
}

void cancelAutoClose() {
    if (state().autoClose) MainQueue::shared().cancel(std::exchange(state().autoClose, 0));
}

// The overlay is a child of the window, which deletes it on closing; the QPointer then turns null
// and the next show creates a new one.
ProgressHudView* viewOver(Window* window) {
    HudState& hud = state();
    if (!hud.view) {
        hud.view = new ProgressHudView(window);
        QObject::connect(hud.view, &ProgressHudView::touched, hud.view,
                         [] { NotificationCenter::defaultCenter().post(ProgressHud::didReceiveTouchEventNotification, state().view); });
        // Resets the state when the window takes the overlay with it, since no fade-out will end
        // to do so. The main queue may already be gone at shutdown, hence the check.
        QObject::connect(hud.view, &QObject::destroyed, [] {
            HudState& gone = state();
            gone.visible = gone.dismissing = false;
            gone.fade.reset();
            if (MainQueue::isInstalled()) cancelAutoClose();
        });
    } else if (hud.view->parentWidget() != window) {
        // QWidget::setParent also hides the widget. showDisplay sees this through isVisible() and
        // covers the new window, even though `visible` is still true.
        hud.view->setParent(window);
    }
    return hud.view;
}

void fadeTo(double opacity, std::function<void()> ended) {
    HudState& hud = state();
    // Raised before the old fade is finished, so an end callback of that fade finds a newer
    // number. If a dismissal is fade 2 and a show starts fade 3, the callback of 2 compares 2 with
    // 3 and does not hide the HUD.
    const quint64 number = ++hud.fadeNumber;
    if (hud.fade) hud.fade->finish();
    hud.fade = Animator::animate({ProgressHud::fadeDuration, 0, AnimationCurve::EaseOut},
                                 {{hud.view.data(), "opacity", opacity}}, [number, ended = std::move(ended)] {
                                     if (state().fadeNumber == number && ended) ended();
                                 });
}

}  // namespace

void ProgressHud::showDisplay(HudDisplay display, float progress, const QString& status) {
    Window* window = Window::keyWindow();
    if (!window) return;
    HudState& hud = state();
    // A close still pending from an earlier success or error would otherwise dismiss the new
    // display.
    cancelAutoClose();
    ProgressHudView* view = viewOver(window);
    view->setAppearance(hud.appearance);
    view->setDisplay(display, progress, status);
    // A HUD that is already up gets only new content, so frequent progress updates do not restart
    // the fade. One that is fading out is brought back.
    if (!hud.visible || hud.dismissing || !view->isVisible()) {
        hud.visible = true;
        hud.dismissing = false;
        view->cover();
        fadeTo(1.0, {});
    }
    if (display == HudDisplay::Success || display == HudDisplay::Error) {
        const auto delay = std::chrono::duration_cast<MainQueue::Duration>(std::chrono::duration<double>(displayDuration(status)));
        hud.autoClose = MainQueue::shared().postAfter(delay, [] {
            // This task is already running, so its id is cleared first and dismiss() finds nothing
            // to cancel.
            state().autoClose = 0;
            dismiss();
        });
    }
}

void ProgressHud::show(const QString& status) { showDisplay(HudDisplay::Indefinite, 0, status); }
void ProgressHud::showProgress(float progress, const QString& status) { showDisplay(HudDisplay::Progress, progress, status); }
void ProgressHud::showSuccess(const QString& status) { showDisplay(HudDisplay::Success, 1, status); }
void ProgressHud::showError(const QString& status) { showDisplay(HudDisplay::Error, 0, status); }

void ProgressHud::setStatus(const QString& status) {
    if (isVisible()) state().view->setStatus(status);
}

void ProgressHud::dismiss() {
    HudState& hud = state();
    cancelAutoClose();
    // A second call during the fade-out returns here and does not restart it.
    if (!hud.visible || hud.dismissing) return;
    hud.dismissing = true;
    fadeTo(0.0, [] {
        HudState& ended = state();
        // Cleared before the notice goes out, so an observer finds isVisible() false and can show
        // the HUD again at once.
        ended.visible = ended.dismissing = false;
        ended.fade.reset();
        if (!ended.view) return;
        ended.view->uncover();
        NotificationCenter::defaultCenter().post(didDisappearNotification, ended.view);
    });
}

bool ProgressHud::isVisible() { return state().visible && state().view; }

HudDisplay ProgressHud::display() { return state().view ? state().view->display() : HudDisplay::Indefinite; }

QString ProgressHud::status() { return state().view ? state().view->status() : QString(); }

HudStyle ProgressHud::defaultStyle() { return state().appearance.style; }

void ProgressHud::setDefaultStyle(HudStyle style) { state().appearance.style = style; }

const HudAppearance& ProgressHud::appearance() { return state().appearance; }

void ProgressHud::setAppearance(const HudAppearance& appearance) { state().appearance = appearance; }

double ProgressHud::displayDuration(const QString& status) {
    // 10 characters give 1.1, raised to 1.5 seconds; 50 give 3.5; from 75 on it stays at 5.
    return std::clamp(0.5 + 0.06 * static_cast<double>(status.size()), minimumDisplayDuration, maximumDisplayDuration);
}

ProgressHudView* ProgressHud::view() { return state().view; }

}  // namespace kuldar
