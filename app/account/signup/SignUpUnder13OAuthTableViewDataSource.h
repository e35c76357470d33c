/*
 * Declares a form data source that adds one piece of state to its base, the address typed so far,
 * which the overrides fill and validate and a getter exposes.
 */
#pragma once

#include "app/account/signup/SignUpStoryboardDataSource.h"

namespace kuldar {

// The completion of an under-13 learner's OAuth sign-in: only a parent's e-mail address.
class SignUpUnder13OAuthTableViewDataSource : public SignUpStoryboardDataSource {
    Q_OBJECT
public:
    explicit SignUpUnder13OAuthTableViewDataSource(QObject* parent = nullptr);

    const QString& parentEmail() const { return parentEmail_; }
    QString analyticsScreenTitle() const override;

protected:
    QString headerText() const override;
    // Counts the label and the e-mail field. It must agree with fieldRow, which builds cells for
    // rows 0 and 1 and returns null for others.
    int numberOfFieldRows() const override { return 2; }
    TableViewCell* fieldRow(TableView& tableView, const IndexPath& indexPath) override;
    void fieldDidChange(int row, const QString& text) override;
    void validateInputSuccess(const std::function<void(const QVariantMap&)>& success,
                              const std::function<void(const Error&)>& failure) override;

private:
    QString parentEmail_;
};

}  // namespace kuldar
