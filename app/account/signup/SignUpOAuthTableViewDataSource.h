#pragma once

#include "app/account/signup/SignUpAccountType.h"
#include "app/account/signup/SignUpStoryboardDataSource.h"

namespace kuldar {

// The one-button completion of an OAuth sign-in (learners of 13 and over, parents, teachers, and
// the terms after a sign-in): no fields and no checks; the button hands on the newsletter default.
class SignUpOAuthTableViewDataSource : public SignUpStoryboardDataSource {
    Q_OBJECT
public:
    SignUpOAuthTableViewDataSource(SignUpAccountType accountType, std::optional<bool> newsletterDefault, QObject* parent = nullptr);
    // The newsletter default as the account manager holds it.
    explicit SignUpOAuthTableViewDataSource(SignUpAccountType accountType, QObject* parent = nullptr);

    SignUpAccountType accountType() const { return accountType_; }
    bool subscribeToEmailUpdates() const { return subscribeToEmailUpdates_; }
    QString analyticsScreenTitle() const override;

protected:
    QString headerText() const override;
    int numberOfFieldRows() const override { return 0; }
    TableViewCell* fieldRow(TableView&, const IndexPath&) override { return nullptr; }
    void fieldDidChange(int, const QString&) override {}
    bool isEducator() const override { return accountType_ == SignUpAccountTypeEducatorOAuth; }
    void validateInputSuccess(const std::function<void(const QVariantMap&)>& success,
                              const std::function<void(const Error&)>& failure) override;

private:
    SignUpAccountType accountType_;
    bool subscribeToEmailUpdates_;
};

}  // namespace kuldar
