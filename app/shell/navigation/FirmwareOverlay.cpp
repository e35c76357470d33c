/*
 * Turns firmware progress and completion reports into one screen that is presented, updated and
 * dismissed. The raw screen_ is used only after view_, its guarded widget, has shown that the
 * screen still stands.
 */
#include "app/shell/navigation/FirmwareOverlay.h"

#include "app/platform/ViewController.h"
#include "app/shell/navigation/FirmwareUpdateScreen.h"
#include "app/ui/screens/MainScreenServices.h"
#include "app/ui/screens/ViewControllerPresentation.h"

namespace kuldar {

void FirmwareOverlay::followUpdates() {
    // The services keep these callbacks and may hold them longer than this object lives; the
    // guarded pointer makes a late report do nothing.
    QPointer<FirmwareOverlay> self(this);
    MainScreenServices::shared().setFirmwareUpdateCallbacks(
        [self](double fraction) {
            if (self) self->progress(fraction);
        },
        [self] {
            if (self) self->completed();
        });
}

void FirmwareOverlay::progress(double fraction) {
    // If the screen was closed after a report of 0.4, the report of 0.5 drops it and presents a
    // new one.
    if (screen_ && (!view_ || !view_->isPresented())) forget();
    if (!screen_) {
        ViewController* root = rootViewController();
        if (!root) return;
        screen_ = MainScreenServices::shared().createAndPresentFirmwareUpdate(*root);
        if (!screen_) return;
        view_ = screen_->viewController();
    }
    screen_->updateProgress(fraction);
}

void FirmwareOverlay::completed() {
    if (!screen_) return;
    if (!view_ || !view_->isPresented()) {
        forget();
        return;
    }
    QPointer<FirmwareOverlay> self(this);
    // The pointers are cleared only once the dismissal has finished, by which time this object may
    // be gone.
    view_->dismiss(true, [self] {
        if (self) self->forget();
    });
}

void FirmwareOverlay::forget() {
    screen_ = nullptr;
    view_.clear();
}

}  // namespace kuldar
