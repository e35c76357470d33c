#pragma once

#include "app/account/signup/SignUpStoryboardDataSource.h"

class QValidator;

namespace kuldar {

// The form of a learner under 13: first name (at most 50 characters), user name, password and
// its confirmation, and a parent's e-mail address, which the service writes to for approval.
class SignUpUnder13TableViewDataSource : public SignUpStoryboardDataSource {
    Q_OBJECT
public:
    static constexpr int maximumFirstNameLength = 50;

    explicit SignUpUnder13TableViewDataSource(QObject* parent = nullptr);

    const QString& firstName() const { return firstName_; }
    const QString& username() const { return username_; }
    const QString& password() const { return password_; }
    const QString& confirmPassword() const { return confirmPassword_; }
    const QString& parentEmail() const { return parentEmail_; }
    QString analyticsScreenTitle() const override;

protected:
    QString headerText() const override;
    int numberOfFieldRows() const override { return 6; }
    TableViewCell* fieldRow(TableView& tableView, const IndexPath& indexPath) override;
    void fieldDidChange(int row, const QString& text) override;
    void validateInputSuccess(const std::function<void(const QVariantMap&)>& success,
                              const std::function<void(const Error&)>& failure) override;

private:
    std::optional<Error> firstError() const;

    QString firstName_;
    QString username_;
    QString password_;
    QString confirmPassword_;
    QString parentEmail_;
    QValidator* firstNameLimit_;
};

}  // namespace kuldar
