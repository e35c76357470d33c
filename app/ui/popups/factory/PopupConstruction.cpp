/*
 * Supplies the popup factory with its shared pieces: a popup from the storyboard scene, translated
 * texts, and buttons whose actions are moved into a shared ButtonInfo.
 */
#include "app/ui/popups/factory/PopupConstruction.h"

#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/ui/popups/factory/PopupFactory.h"

namespace kuldar {

PopupViewControllerAnimation* PopupConstruction::animationPopup() {
    return scene<PopupViewControllerAnimation>(PopupFactory::animationTitleTopScene);
}

QString PopupConstruction::text(const char* english, const char* comment) {
    return Macros::trovString(QString::fromUtf8(english), QString::fromUtf8(comment));
}

std::shared_ptr<ButtonInfo> PopupConstruction::button(const QString& title, ButtonInfo::Action action) {
    return std::make_shared<ButtonInfo>(title, std::move(action));
}

// The explicit colour is all that sets this button apart; its action runs like any other, with no
// extra question to the user.
std::shared_ptr<ButtonInfo> PopupConstruction::destructiveButton(const QString& title, ButtonInfo::Action action) {
    return std::make_shared<ButtonInfo>(title, std::move(action), QColor(TrovColor::quevRed()));
}

}  // namespace kuldar
