/*
 * Makes the popup from its storyboard scene, presents it with a custom transition, and on success
 * dismisses it before handing over the activity.
 */
#include "app/ui/popups/pickers/ActivityCodePopupScreen.h"

#include "app/ui/kit/base/Storyboard.h"

namespace kuldar {

ActivityCodePopupScreen::ActivityCodePopupScreen(QWidget* parent) : ModalViewController(parent) {}

void ActivityCodePopupScreen::showPopupActivityCodeFrom(ViewController* presenting, Completion completion) {
    if (!presenting) return;
    auto* popup = Storyboard::storyboardNamed(storyboardName).instantiateAs<ActivityCodePopupScreen>(sceneIdentifier);
    if (!popup) {
        qWarning("No activity-code popup is registered");
        return;
    }
    popup->setModalPresentationStyle(PresentationStyle::Custom);
    // The transitioning delegate is a member of the popup, so it lives exactly as long as the
    // popup does.
    popup->setTransitioningDelegate(&popup->transitioning_);
    popup->setCompletion(std::move(completion));
    presenting->present(popup, true);
}

void ActivityCodePopupScreen::finishWithActivity(const QVariant& activity) {
    // The completion is copied into the callback, which therefore does not touch the popup.
    dismiss(true, [completion = completion_, activity] {
        if (completion) completion(activity);
    });
}

}  // namespace kuldar
