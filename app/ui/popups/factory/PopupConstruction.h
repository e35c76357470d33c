#pragma once

#include "app/ui/popups/base/ButtonInfo.h"

#include <QString>

#include <memory>

namespace kuldar {

class PopupViewControllerAnimation;

// The steps every factory operation shares: the popup from its scene of the storyboard "Popups",
// the factory's texts from the string table, and its buttons.
class PopupConstruction {
public:
    // The scene "AnimationTitleTop"; null (and nothing left over) when it is no animation popup.
    static PopupViewControllerAnimation* animationPopup();
    // The scene as a T; null when it is another class.
    template <typename T>
    static T* scene(const QString& identifier);

    // A text of the factory's own, in the user's language. The comment is the translators' only.
    static QString text(const char* english, const char* comment);
    // A button in the popup's default colour.
    static std::shared_ptr<ButtonInfo> button(const QString& title, ButtonInfo::Action action);
    // A button of a step that cannot be undone, in quevRed.
    static std::shared_ptr<ButtonInfo> destructiveButton(const QString& title, ButtonInfo::Action action);
};

}  // namespace kuldar

#include "app/ui/kit/base/Storyboard.h"

template <typename T>
T* kuldar::PopupConstruction::scene(const QString& identifier) {
    return Storyboard::popups().instantiateAs<T>(identifier);
}
