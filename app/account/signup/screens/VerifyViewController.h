#pragma once

#include "app/account/signup/screens/SignUpBaseViewController.h"
#include "app/account/signup/screens/VerifyLayout.h"

#include <QUrl>

class QLabel;

namespace kuldar {

class AccountManager;
class AttributedLabel;
class Error;
class ImageView;
class Label;
class ScrollView;
class SolidButton;

// Where a new account waits for its activation: it says what happens next, resends the activation
// mail, signs in once the account is active and then enters the main screens, or lets the user go
// on without an account. Young learners (types 0 and 1) are told to ask a parent instead.
class VerifyViewController : public SignUpBaseViewController {
    Q_OBJECT
public:
    static constexpr int notActivatedLearnerCode = 159;
    static constexpr int notActivatedCode = 63;
    static constexpr double scrollCornerRadius = 9;
    static constexpr double skipBorderWidth = 2.0;

    explicit VerifyViewController(QWidget* parent = nullptr);

    void setAccounts(AccountManager& accounts) { accounts_ = &accounts; }
    AccountManager& accounts() const;

    // Set before the view loads.
    const QString& username() const { return username_; }
    void setUsername(const QString& username) { username_ = username; }
    const std::optional<QString>& email() const { return email_; }
    void setEmail(const std::optional<QString>& email) { email_ = email; }
    const QString& password() const { return password_; }
    void setPassword(const QString& password) { password_ = password; }
    unsigned accountType() const { return accountType_; }
    void setAccountType(unsigned type) { accountType_ = type; }

    const VerifyLayout& layout() const { return layout_; }
    SolidButton* verifyButton() const { return verifyButton_; }
    SolidButton* skipButton() const { return skipButton_; }
    SolidButton* backButton() const { return backButton_; }
    AttributedLabel* introLabel() const { return introLabel_; }
    AttributedLabel* activateAccountLabel() const { return activateAccountLabel_; }
    AttributedLabel* resendEmailLabel() const { return resendEmailLabel_; }
    QLabel* titleLabel() const;
    QLabel* accountEmailLabel() const;
    QWidget* buttonsContainer() const { return buttonsContainer_; }

    void verifyButtonTapped();
    void skipVerificationTapped();
    void tappedAtBackButton();
    void linkTapped(const QUrl& url);
    void resendValidationEmail();
    void signInAsGuest();
    void loadPrograms();
    // Over the program screen only its presentation closes; otherwise the main screens open and
    // the stack keeps nothing above the last sign-in screen.
    void dismissSignUpFlow();

    std::optional<QString> analyticsScreenTitle() const override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fill(AttributedLabel* label, const VerifyLayout::LinkedText& text);
    void applyLayout();
    void signedIn();
    void signInFailed(const Error& error);
    void trackRegistrationCompleted();
    ViewController* flowPresenter() const;

    AccountManager* accounts_ = nullptr;
    QString username_;
    std::optional<QString> email_;
    QString password_;
    unsigned accountType_ = 0;
    VerifyLayout layout_;
    SolidButton* backButton_;
    ScrollView* scrollView_;
    ImageView* graphicDoneImageView_;
    Label* titleLabel_;
    AttributedLabel* introLabel_;
    Label* accountEmailLabel_;
    AttributedLabel* activateAccountLabel_;
    AttributedLabel* resendEmailLabel_;
    QWidget* buttonsContainer_;
    SolidButton* skipButton_;
    SolidButton* verifyButton_;
};

}  // namespace kuldar
