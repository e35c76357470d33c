#pragma once

#include "app/ui/kit/views/SolidButton.h"
#include "app/browse/lists/GoToSignInDelegate.h"
#include "app/ui/kit/cells/CollectionViewCell.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <QPointer>

namespace kuldar {


// The state a list shows when its content needs a signed-in user: a card with an icon, a line
// of text and a pill "Sign In" button that leads to goToSignInScreen of its delegate (the list's
// data source). The look is the layout "SignInRequiredCollectionViewCell" (registerNib).
class SignInRequiredCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("signInRequiredCellIdentifier");
    static constexpr double shadowOpacity = 0.2;

    static void registerNib();
    explicit SignInRequiredCollectionViewCell(QWidget* parent = nullptr);

    GoToSignInDelegate* goToSignInDelegate() const { return goToSignInDelegate_.get(); }
    void setGoToSignInDelegate(GoToSignInDelegate* delegate) { goToSignInDelegate_.set(delegate); }
    void signInButtonPressed();

    SolidButton* signInButton() const { return signInButton_; }
    QWidget* iconBackground() const { return iconBackground_; }
    QWidget* background() const { return background_; }
    void setOutlets(SolidButton* signIn, QWidget* iconBackground, QWidget* background);

protected:
    bool event(QEvent* event) override;
    // The button and the icon's disc are pills at every size; the card casts a shadow.
    void layoutSubviews() override;

private:
    void applyColours();

    QPointer<SolidButton> signInButton_;
    QPointer<QWidget> iconBackground_;
    QPointer<QWidget> background_;
    WeakDelegate<GoToSignInDelegate> goToSignInDelegate_;
};

}  // namespace kuldar
