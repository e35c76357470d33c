// The alert card's buttons: which are made, how they look, where they stand and what a tap does.
#include "app/ui/alerts/GenericAlertViewController.h"

#include "app/ui/alerts/GenericAlertButtonContainer.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ButtonTrov.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

namespace kuldar {

// The primary button, then the cancel button (a text button in the stacked style, made even
// without an action); they change places in right-to-left layouts when both exist.
void GenericAlertViewController::setupButtonView() {
    primaryButton_ = solidButtonFromAction(primaryAction_);
    cancelButton_ = alertStyle_ != GenericAlertStyleStacked ? solidButtonFromAction(cancelAction_)
                                                            : textButtonFromAction(cancelAction_);
    Button* first = primaryButton_;
    Button* second = cancelButton_;
    if (userInterfaceLayoutDirection() == Qt::RightToLeft && second) std::swap(first, second);
    for (Button* button : {first, second}) {
        if (!button) continue;
        ButtonTrov::allowFontSizeAdjustmentAndCenterBaselines(button);
        // The kit's half-size floor would cut a longer title although the button has room for it
        // smaller; the row then draws both titles at one size.
        button->setMinimumScaleFactor(minimumTitleScale);
        if (auto* solid = qobject_cast<SolidButton*>(button)) solid->setCornerRadius(buttonCornerRadius);
        else ViewQuadrilateral::makeRounded(button, buttonCornerRadius);
    }
    if (!first) {
        // Only a cancel button: it stands alone, as a lone primary button would.
        first = std::exchange(second, nullptr);
    }
    using Arrangement = GenericAlertButtonContainer::Arrangement;
    buttonContainer_->arrange(first, second,
                              alertStyle_ == GenericAlertStyleSideBySide ? Arrangement::SideBySide : Arrangement::Stacked);
}

Button* GenericAlertViewController::solidButtonFromAction(const AlertActionPtr& action) {
    if (!action) return nullptr;
    auto* button = new SolidButton(this);
    button->setContentEdgeInsets({0, 8, 0, 8});
    button->setTitle(action->title);
    button->setTitleFont(TrovFont::boldTitleTrovFontOfSize(20));
    const bool primarySlot = action == primaryAction_;
    // Each button runs its own action: the style only chooses the look.
    auto tap = [this, primarySlot] { primarySlot ? primaryButtonTapped() : cancelButtonTapped(); };
    switch (action->style) {
    case AlertAction::Default:
        button->setTitleColor(QColor(Qt::white));
        button->setFillColor(QColor(TrovColor::quevStudentLightBlue()));
        if (alertStyle_ == GenericAlertStyleStacked || !cancelAction_) button->setContentEdgeInsets({0, 20, 0, 20});
        break;
    case AlertAction::Cancel:
        button->setTitleColor(QColor(TrovColor::quevStudentLightBlue()));
        button->setFillColor(std::nullopt);
        button->setBorderColor(QColor(TrovColor::quevStudentLightBlue()));
        button->setBorderWidth(1);
        break;
    case AlertAction::Destructive: {
        button->setTitleColor(QColor(Qt::white));
        const std::optional<TrovColor> fill = TrovColor::destructiveButtonBackgroundColor();
        button->setFillColor(fill ? std::optional<QColor>(QColor(*fill)) : std::nullopt);
        break;
    }
    default:
        // Another style gives a button without colours that does nothing.
        return button;
    }
    connect(button, &Button::clicked, this, tap);
    return button;
}

Button* GenericAlertViewController::textButtonFromAction(const AlertActionPtr& action) {
    auto* button = new Button(this);
    button->setTitleFont(TrovFont::boldTitleTrovFontOfSize(20));
    button->setTitleColor(QColor(TrovColor::quevBlue()));
    button->setTitle(action ? action->title : QString());
    connect(button, &Button::clicked, this, [this] { cancelButtonTapped(); });
    return button;
}

void GenericAlertViewController::primaryButtonTapped() { closeThenRun(primaryAction_); }

void GenericAlertViewController::cancelButtonTapped() { closeThenRun(cancelAction_); }

// Only the first tap counts: the card is already on its way out after it.
void GenericAlertViewController::closeThenRun(const AlertActionPtr& action) {
    if (tapped_) return;
    tapped_ = true;
    AlertAction::Handler handler = action ? action->actionBlock : AlertAction::Handler();
    dismiss(true, [handler = std::move(handler)] {
        if (handler) handler();
    });
}

}  // namespace kuldar
