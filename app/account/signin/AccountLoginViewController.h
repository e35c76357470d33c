#pragma once

#include "app/account/clever/CleverSignInManagerDelegate.h"
#include "app/account/oauth/AppleSignInDelegate.h"
#include "app/account/oauth/GoogleSignInDelegate.h"
#include "app/account/signin/AccountLoginLayout.h"
#include "app/platform/NotificationCenter.h"
#include "app/ui/kit/bars/NavSectionLoginType.h"
#include "app/ui/kit/inputs/TintClearTextField.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/popups/services/ManagedFeaturePopupService.h"

#include <QFuture>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QVariant>

class QPushButton;
class QVBoxLayout;

namespace kuldar {

class AccountManager;
class ImageView;
class SolidButton;
class TextField;

// Where a user with an account signs in: user name and password, or Google, Apple (where the
// platform has it) and Clever, as the login type offers them (AccountLoginLayout), with create
// account and forgot password. A sign-in goes on to the main screens ("accountMain"), then the
// user's programs and started activities load; an account that is not active yet goes to the
// verification ("accountNotActivated"), an OAuth identity without an account to the sign-up
// ("signUpSegue"), one whose terms wait to the terms ("ssoTermsSegue").
class AccountLoginViewController : public AppViewController,
                                   public GoogleSignInDelegate,
                                   public CleverSignInManagerDelegate,
                                   public AppleSignInDelegate {
    Q_OBJECT
public:
    static inline const QString accountMainSegue = QStringLiteral("accountMain");
    static inline const QString accountNotActivatedSegue = QStringLiteral("accountNotActivated");
    static inline const QString signUpSegue = QStringLiteral("signUpSegue");
    static inline const QString ssoTermsSegue = QStringLiteral("ssoTermsSegue");
    // The application's name heading the fields.
    static constexpr QSize logoSize{200, 100};
    static constexpr int logoSpacing = 16;

    explicit AccountLoginViewController(QWidget* parent = nullptr);

    // Who signs in: the shared account manager unless a test gives its own.
    void setAccounts(AccountManager& accounts) { accounts_ = &accounts; }
    AccountManager& accounts() const;

    // Set before the view loads.
    void setLoginType(NavSectionLoginType type) { loginType_ = type; }
    NavSectionLoginType loginType() const { return loginType_; }
    const AccountLoginLayout& layout() const { return layout_; }

    ImageView* logoImageView() const { return logo_; }
    TintClearTextField* userNameTextField() const { return userName_; }
    TextField* passwordTextField() const { return password_; }
    SolidButton* signInButton() const { return signIn_; }
    SolidButton* googleSignInButton() const { return google_; }
    SolidButton* cleverSignInButton() const { return clever_; }
    QPushButton* createAccountButton() const { return createAccount_; }
    QPushButton* forgotPasswordButton() const { return forgotPassword_; }
    ManagedFeaturePopupService& popup() { return *popup_; }
    // The field being edited, which an on-screen keyboard must leave visible.
    QWidget* activeTextField() const { return activeTextField_; }

    void pressedEnter();
    void pressedGoogleSignIn();
    void pressedCleverSignIn();
    void pressedAppleSignIn();
    void pressedCreateAccount();
    void pressedForgotPassword();
    // Answers NO with the "Error" sheet up when a field is missing.
    bool validateFields();
    void trackSignInAnalyticsWithType(const std::optional<QString>& type);
    // The user's programs, then their started activities.
    QFuture<void> reloadContent();

    // GoogleSignInDelegate
    void didSignInWithUserInfo(const OAuthSignInUserInfo& userInfo) override;
    void didFailGoogleSignInWithError(const Error& error) override;
    // CleverSignInManagerDelegate
    void closeClever() override;
    void displaySignupTermsAfterCleverLogin() override;
    void loadContentForChangedUser(bool changed) override;
    void cleverLoginSucceeded() override;
    // AppleSignInDelegate
    QWidget* presentationAnchorForAuthorizationController() override { return window(); }
    void appleSignInCompletedWithOAuthInfo(const std::optional<OAuthSignInUserInfo>& userInfo, const std::optional<QString>& user,
                                           const std::optional<Error>& error) override;

    std::optional<QString> analyticsScreenTitle() const override { return QString(); }
    // The verification screen gets what was typed, the sign-up the OAuth identity without an
    // account, and the form of the terms its type.
    void prepareForSegue(Segue& segue, const QVariant& sender) override;

signals:
    // A segue the screen performed (the main screens' one included), with its sender.
    void performedSegue(const QString& identifier);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void addLogo(QVBoxLayout& column);
    void applyLayout();
    void performSegueNamed(const QString& identifier, const QVariant& sender = {});
    void passwordSignInFailed(const Error& error);
    void oAuthSignInFulfilled(const std::optional<QString>& type, const QVariant& result);
    void oAuthSignInRejected(const OAuthSignInUserInfo& userInfo, const Error& error);
    void signInWithOAuth(const OAuthSignInUserInfo& userInfo, const std::optional<QString>& type, const std::optional<QString>& appleUser);
    void sendSignedIn(const std::optional<QString>& type);
    void goToMainScreens();
    void showMainScreens();
    void reloadAfterSignIn();
    void observeKeyboard();
    void stopObservingKeyboard();
    bool answerEnterKeyType(TextField* field, QEvent* event) const;

    AccountManager* accounts_ = nullptr;
    NavSectionLoginType loginType_ = NavSectionLoginType::Default;
    AccountLoginLayout layout_;
    ImageView* logo_ = nullptr;
    TintClearTextField* userName_;
    TextField* password_;
    SolidButton* signIn_;
    SolidButton* google_;
    SolidButton* clever_;
    QPushButton* createAccount_;
    QPushButton* forgotPassword_;
    std::unique_ptr<ManagedFeaturePopupService> popup_;
    QPointer<QWidget> activeTextField_;
    QList<NotificationCenter::Token> keyboardObservers_;
};

}  // namespace kuldar
