#pragma once

#include "app/account/signup/screens/SignUpBaseViewController.h"

#include <memory>

class QLabel;

namespace kuldar {

class AccountManager;
class AttributedLabelUrlOpener;
class ScrollView;
class SolidButton;

// The first sign-up screen: which kind of account to create. A learner goes on to the age gate
// ("learnerBirthdate"), a teacher or a parent to the form ("createAccount") with the account type
// of their choice and path. It waits ("Loading...") until the newsletter default is known, and
// shows the legal footer.
class SignUpViewController : public SignUpBaseViewController {
    Q_OBJECT
public:
    static inline const QString learnerBirthdateSegue = QStringLiteral("learnerBirthdate");
    static inline const QString createAccountSegue = QStringLiteral("createAccount");

    explicit SignUpViewController(QWidget* parent = nullptr);
    ~SignUpViewController() override;

    void setAccounts(AccountManager& accounts) { accounts_ = &accounts; }
    AccountManager& accounts() const;

    bool isEducator() const { return isEducator_; }
    SolidButton* learnerButton() const { return learnerButton_; }
    SolidButton* teacherButton() const { return teacherButton_; }
    SolidButton* parentButton() const { return parentButton_; }
    QWidget* learnerView() const { return learnerView_; }
    QWidget* teacherView() const { return teacherView_; }
    QWidget* parentView() const { return parentView_; }

    void learnerTapped();
    void educatorTapped();
    void parentTapped();
    void dismissTapped();
    // The form's account type for the adult chosen: 7 or 6 for a teacher, 5 or 4 for a parent.
    unsigned formAccountType() const;

    std::optional<QString> analyticsScreenTitle() const override;
    void prepareForSegue(Segue& segue, const QVariant& sender) override;

signals:
    void performedSegue(const QString& identifier);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* makeCard(const QString& title, const QString& text, SolidButton*& button);
    void go(const QString& segue);

    AccountManager* accounts_ = nullptr;
    bool isEducator_ = false;
    ScrollView* scrollView_;
    QWidget* contentView_;
    SolidButton* learnerButton_ = nullptr;
    SolidButton* teacherButton_ = nullptr;
    SolidButton* parentButton_ = nullptr;
    QWidget* learnerView_;
    QWidget* teacherView_;
    QWidget* parentView_;
    std::unique_ptr<AttributedLabelUrlOpener> urlOpener_;
};

}  // namespace kuldar
