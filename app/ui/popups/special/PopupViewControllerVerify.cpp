/*
 * Adapts the animation popup to hold a password field: the constructor closes the spaces for
 * animation and link and inserts the field above the buttons, and viewDidLoad sets up hidden
 * entry, placeholder and Return key. The entry stays in the field until password() is asked for
 * it. The field's height goes to zero when the popup leaves and back to full when it returns.
 */
#include "app/ui/popups/special/PopupViewControllerVerify.h"

#include "app/foundation/core/Macros.h"
#include "app/ui/kit/cells/BorderedTextFieldView.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/inputs/TextFieldPaddingView.h"
#include "app/ui/kit/views/BaseXibView.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/popups/base/AnimationTitleTopScene.h"
#include "app/ui/popups/base/LayoutConstraint.h"
#include "app/ui/popups/special/SceneBands.h"

namespace kuldar {

PopupViewControllerVerify::PopupViewControllerVerify(QWidget* parent) : PopupViewControllerAnimation(parent) {
    // The scene has no room for an animation and none for a link.
    if (LayoutConstraint* area = animationViewHeightConstraint()) area->setConstant(0);
    if (LayoutConstraint* link = urlButtonHeightConstraint()) link->setConstant(0);
    auto* field = BaseXibView::make<BorderedTextFieldView>(this);
    field->setObjectName(QStringLiteral("passwordTextFieldView"));
    SceneBands::insertAbove(*this, buttonContainerView(), field, static_cast<int>(AnimationTitleTopScene::titleInset));
    fieldHeightConstraint_ = LayoutConstraint::height(field, fieldHeight);
    setPasswordTextFieldView(field);
}

// Null when the bordered view is unset or destroyed, so each caller here checks the result.
TextField* PopupViewControllerVerify::textField() const {
    return passwordTextFieldView_ ? passwordTextFieldView_->textField() : nullptr;
}

void PopupViewControllerVerify::viewDidLoad() {
    PopupViewControllerAnimation::viewDidLoad();
    // The radius of 25 is half the field height of 50, which makes the ends full half circles.
    if (passwordTextFieldView_) ViewQuadrilateral::makeRounded(passwordTextFieldView_, fieldCornerRadius);
    TextField* field = textField();
    if (!field) return;
    field->setSecureTextEntry(true);
    TextFieldPaddingView::enablePasswordToggle(field);
    field->setPlaceholderText(Macros::trovString(QStringLiteral("Password"), QStringLiteral("Verify password field placeholder")));
    // Capturing the raw field pointer is sound because the field itself sends the signal and so
    // exists when the lambda runs.
    connect(field, &QLineEdit::returnPressed, this, [this, field] { textFieldShouldReturn(field); });
    calculatePreferredContentSize();
}

std::optional<QString> PopupViewControllerVerify::password() const {
    const TextField* field = textField();
    if (!field) return std::nullopt;
    // A null string becomes an empty one, so the caller can tell an empty entry from a missing
    // field by the optional alone.
    return field->text().isNull() ? QStringLiteral("") : field->text();
}

void PopupViewControllerVerify::startAnimation() {
    // Held in a local, the closure does not depend on the popup still storing it while it runs.
    if (const Completion completion = completionClosure()) completion();
}

// Does nothing, so the link height set to zero in the constructor is left alone.
void PopupViewControllerVerify::createUrlWithTitle(const QString&) {}

bool PopupViewControllerVerify::textFieldShouldReturn(TextField* textField) {
    if (textField) textField->clearFocus();
    return true;
}

void PopupViewControllerVerify::viewWillAppear(bool animated) {
    PopupViewControllerAnimation::viewWillAppear(animated);
    // On a first appearance the height is already right, and the content size is not worked out
    // again.
    if (fieldHeightConstraint_ && fieldHeightConstraint_->constant() != fieldHeight) {
        fieldHeightConstraint_->setConstant(fieldHeight);  // back from an earlier collapse
        calculatePreferredContentSize();
    }
}

void PopupViewControllerVerify::willDisappear() {
    if (fieldHeightConstraint_) fieldHeightConstraint_->setConstant(0);
    PopupViewControllerAnimation::willDisappear();
}

void PopupViewControllerVerify::styleDidChange() {
    PopupViewControllerAnimation::styleDidChange();
    if (TextField* field = textField()) {
        // Changes a copy of the field's palette, so every role but the text colour is kept.
        QPalette palette = field->palette();
        palette.setColor(QPalette::Text, AnimationTitleTopScene::textColor());
        field->setPalette(palette);
    }
}

}  // namespace kuldar
