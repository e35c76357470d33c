#pragma once

#include "app/account/signup/SignUpAccountType.h"
#include "app/account/signup/screens/SignUpBaseViewController.h"

class QLabel;

namespace kuldar {

class AccountManager;
class DatePickerView;
class Error;
class SolidButton;

// The learner's birth date before the learner form. The service alone decides whether that is a
// young learner: its YES (or its refusal 2000) leads to the under-age warning, its NO to the form
// with the date picked; any other failure is shown and the date stays.
class StudentAgeViewController : public SignUpBaseViewController {
    Q_OBJECT
public:
    static inline const QString createLearnerAccountSegue = QStringLiteral("createLearnerAccount");
    static inline const QString underAgeGateWarningSegue = QStringLiteral("underAgeGateWarning");
    static constexpr int underAgeErrorCode = 2000;
    static constexpr double contentCornerRadius = 9;

    explicit StudentAgeViewController(QWidget* parent = nullptr);

    void setAccounts(AccountManager& accounts) { accounts_ = &accounts; }
    AccountManager& accounts() const;

    DatePickerView* datePicker() const { return datePicker_; }
    SolidButton* continueButton() const { return continueButton_; }
    QWidget* contentView() const { return contentView_; }
    bool isUnderAoC() const { return isUnderAoC_; }

    // The learner form's type: under 13 or not, with or without an OAuth sign-in.
    static SignUpAccountType learnerAccountType(bool underAgeOfConsent, bool withOAuth);

    void continueTapped();
    std::optional<QString> analyticsScreenTitle() const override;
    void prepareForSegue(Segue& segue, const QVariant& sender) override;

signals:
    void performedSegue(const QString& identifier);

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setDefaultDate();
    void answered(bool underAgeOfConsent);
    void failed(const Error& error);
    void go(const QString& segue);

    AccountManager* accounts_ = nullptr;
    bool isUnderAoC_ = false;
    QWidget* contentView_;
    DatePickerView* datePicker_;
    SolidButton* continueButton_;
};

}  // namespace kuldar
