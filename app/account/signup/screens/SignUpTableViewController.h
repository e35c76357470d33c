#pragma once

#include "app/account/oauth/OAuthSignInUserInfo.h"
#include "app/account/signup/SignUpAccountType.h"
#include "app/account/signup/SignUpDataDelegate.h"
#include "app/ui/screens/AppViewController.h"

#include <QDate>

#include <memory>
#include <optional>

namespace kuldar {

class AccountManager;
class SignUpBaseDataSource;
class SignUpSubmission;
class TableView;

// The sign-up form screen: shows the form of its account type, alerts the first validation
// error, and on submit sends the account request, then opens the verification screen
// ("signUpActivation") or, after an OAuth sign-up or the terms, signs in and opens the main
// screens. A failure keeps every value typed. The full-form types (2, 4, 6) hide the bar and
// show their form on a rounded white (dark: quevMoreDarkGray) table.
class SignUpTableViewController : public AppViewController, public SignUpDataDelegate {
    Q_OBJECT
public:
    static inline const QString signUpActivationSegue = QStringLiteral("signUpActivation");
    static constexpr double tableCornerRadius = 9;

    explicit SignUpTableViewController(QWidget* parent = nullptr);
    ~SignUpTableViewController() override;

    // The shared account manager unless a test gives its own.
    void setAccounts(AccountManager& accounts) { accounts_ = &accounts; }
    AccountManager& accounts() const;

    // Set before the view loads.
    SignUpAccountType accountType() const { return accountType_; }
    void setAccountType(SignUpAccountType type) { accountType_ = type; }
    const QDate& learnerBirthdate() const { return learnerBirthdate_; }
    void setLearnerBirthdate(const QDate& date) { learnerBirthdate_ = date; }
    const std::optional<OAuthSignInUserInfo>& oAuthUserInfo() const { return oAuthUserInfo_; }
    void setOAuthUserInfo(const std::optional<OAuthSignInUserInfo>& info) { oAuthUserInfo_ = info; }

    TableView* tableView() const { return tableView_; }
    SignUpBaseDataSource* dataSourceDelegate() const { return dataSourceDelegate_.get(); }
    // Kept from a password sign-up for the verification screen.
    const QString& username() const { return username_; }
    const QString& password() const { return password_; }
    bool isFullFormType() const;
    QColor tableViewBackgroundColor() const;

    std::optional<QString> analyticsScreenTitle() const override;
    void prepareForSegue(Segue& segue, const QVariant& sender) override;

    void signUpDataSourceDidTapSubmitWithData(SignUpBaseDataSource& form, const QVariantMap& data) override;
    void signUpDataSourceDidValidateDataWithError(SignUpBaseDataSource& form, const Error& error) override;
    TableView* tableViewForDataSource(SignUpBaseDataSource& form) override;
    void willCloseSignUpForm() override;

    void loadActivationView();
    void loadPrograms();

signals:
    // A segue the screen performed, for those who follow the flow.
    void performedSegue(const QString& identifier);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void traitCollectionDidChange(const TraitCollection& previous) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<SignUpBaseDataSource> makeDataSource();
    void updateTableViewBackgroundColor();
    void signedUp(const SignUpSubmission& submission, const QVariantMap& data);
    void showParentAddressAlert();

    AccountManager* accounts_ = nullptr;
    SignUpAccountType accountType_ = SignUpAccountTypeLearnerUnder13;
    QDate learnerBirthdate_;
    std::optional<OAuthSignInUserInfo> oAuthUserInfo_;
    TableView* tableView_;
    std::unique_ptr<SignUpBaseDataSource> dataSourceDelegate_;
    QString username_;
    QString password_;
};

}  // namespace kuldar
