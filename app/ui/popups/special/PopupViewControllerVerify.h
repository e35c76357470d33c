#pragma once

#include "app/ui/kit/cells/BorderedTextFieldView.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"

#include <QPointer>

#include <optional>

namespace kuldar {

class TextField;

// Asks the signed-in user for the account's password again before a destructive account action:
// the title, the text, a hidden password field with an eye to show it, and the buttons. It has
// no animation and never a link, and it never judges the entry: the OK action reads `password`
// and decides (and dismisses the popup when done). Scene "PopupVerify" of the storyboard "Popups".
class PopupViewControllerVerify : public PopupViewControllerAnimation {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("PopupVerify");
    static constexpr double fieldHeight = 50;
    static constexpr double fieldCornerRadius = 25;

    explicit PopupViewControllerVerify(QWidget* parent = nullptr);

    BorderedTextFieldView* passwordTextFieldView() const { return passwordTextFieldView_; }
    void setPasswordTextFieldView(BorderedTextFieldView* view) { passwordTextFieldView_ = view; }
    // The field's text ("" when empty); none without a field.
    std::optional<QString> password() const;

    // No animation: a completion closure runs at once.
    void startAnimation() override;
    // Never a link.
    void createUrlWithTitle(const QString& title) override;
    // Return only ends the editing; it never presses OK.
    bool textFieldShouldReturn(TextField* textField);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void willDisappear() override;
    void styleDidChange() override;

private:
    TextField* textField() const;

    QPointer<BorderedTextFieldView> passwordTextFieldView_;
    QPointer<LayoutConstraint> fieldHeightConstraint_;
};

}  // namespace kuldar
