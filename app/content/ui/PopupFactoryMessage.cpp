// The announcement popup is built here, beside the other content views, so that the popup
// factory below the content layer needs nothing of the content service's records.
#include "app/ui/popups/factory/PopupFactory.h"

#include "app/content/records/MessageModel.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/ui/popups/factory/PopupActions.h"
#include "app/ui/popups/factory/PopupConstruction.h"

namespace kuldar {

// The announcement's link comes from the content service: the popup's link button opens web
// links only.
PopupViewControllerAnimation* PopupFactory::messagePopupWith(const MessageModel& message) {
    PopupViewControllerAnimation* popup = PopupConstruction::animationPopup();
    if (!popup) return nullptr;
    const ButtonInfoList buttons{PopupConstruction::button(PopupConstruction::text("Got It!", "Confirmation button title"),
                                                           PopupActions::dismiss(popup))};
    popup->configureWithAnimationName(QStringLiteral("animation_message"), false, false, message.title().value_or(QString()),
                                      message.body().value_or(QString()), buttons,
                                      PopupConstruction::text("Learn More", "Link to learn More"), message.url().value_or(QUrl()),
                                      {}, {});
    return popup;
}

}  // namespace kuldar
