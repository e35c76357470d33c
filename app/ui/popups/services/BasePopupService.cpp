#include "app/ui/popups/services/BasePopupService.h"

#include "app/ui/popups/base/PopupViewControllerAnimation.h"

namespace kuldar {

BasePopupService::BasePopupService(QObject* parent) : QObject(parent) {}

// Popups still up when the screen goes, and its service with it, go too.
BasePopupService::~BasePopupService() { delete popup_.data(); }

bool BasePopupService::showWith(AppConfigType) { return false; }

void BasePopupService::show() {}

void BasePopupService::dismiss() {
    if (popup_) popup_->dismiss();
    if (const Completion completion = completion_) completion();
}

// The services' popups come from the factory without a dismiss closure of their own.
void BasePopupService::present(PopupViewController* popup) {
    if (!popup) return;
    if (auto* animated = qobject_cast<PopupViewControllerAnimation*>(popup))
        animated->setDismissClosure([gone = QPointer<PopupViewController>(popup)] {
            if (gone) gone->deleteLater();
        });
    popup->showFromWindowAnimated(true);
    if (!popup->isVisible()) delete popup;
}

}  // namespace kuldar
