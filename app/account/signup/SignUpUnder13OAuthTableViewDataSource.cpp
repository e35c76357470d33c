/*
 * Builds and checks a two-row form: a label asking for a parent's e-mail address, then the text
 * field that takes it. Typed text arrives through fieldDidChange and is kept in parentEmail_.
 * validateInputSuccess checks that stored copy, not the field, and answers through one of its two
 * callbacks.
 */
#include "app/account/signup/SignUpUnder13OAuthTableViewDataSource.h"

#include "app/account/signup/SignUpDataSource.h"
#include "app/account/signup/SignUpFormTextFieldTableViewCell.h"
#include "app/analytics/Analytics.h"
#include "app/platform/StringTable.h"

namespace kuldar {

namespace {
constexpr int parentEmailRow = 1;
}  // namespace

SignUpUnder13OAuthTableViewDataSource::SignUpUnder13OAuthTableViewDataSource(QObject* parent) : SignUpStoryboardDataSource(parent) {
    // Row 0 is left out because it is a label with no text field.
    textFieldIndexArray = {{1, parentEmailRow}};
}

QString SignUpUnder13OAuthTableViewDataSource::analyticsScreenTitle() const {
    return Analytics::word(&PageName::enterParentEmail).value_or(QString());
}

QString SignUpUnder13OAuthTableViewDataSource::headerText() const { return localized(QStringLiteral("Learner Sign Up")); }

TableViewCell* SignUpUnder13OAuthTableViewDataSource::fieldRow(TableView& tableView, const IndexPath& indexPath) {
    if (indexPath.row == 0)
        return labelRow(tableView, indexPath, localized(QStringLiteral("Please enter your parent or guardian's email to complete Sign Up.")));
    // The form ends at row 1; a null cell answers every row past it.
    if (indexPath.row != parentEmailRow) return nullptr;
    SignUpFormTextFieldTableViewCell* cell = textFieldRow(tableView, indexPath, QStringLiteral("Parent Email"));
    // The hints guide an input method but do not check the text, so validateEmail still has to
    // judge it.
    if (cell) cell->textField()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    return cell;
}

void SignUpUnder13OAuthTableViewDataSource::fieldDidChange(int row, const QString& text) {
    if (row == parentEmailRow) parentEmail_ = text;
}

void SignUpUnder13OAuthTableViewDataSource::validateInputSuccess(const std::function<void(const QVariantMap&)>& success,
                                                                 const std::function<void(const Error&)>& failure) {
    // An error ends the attempt even when no failure callback was given: success is not called in
    // its place.
    if (const std::optional<Error> error = validateEmail(parentEmail_)) {
        if (failure) failure(*error);
    } else if (success) {
        success({{SignUpDataSource::emailKey, parentEmail_}});
    }
}

}  // namespace kuldar
