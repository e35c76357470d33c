/*
 * Runs a six-row form: first name, user name, two password fields, an explanatory label and a
 * parent's e-mail address. fieldRow builds the cell for a row, and fieldDidChange copies what is
 * typed there into the member for that row. validateInputSuccess works from those members alone,
 * passing them through firstError before handing them on as a map.
 */
#include "app/account/signup/SignUpUnder13TableViewDataSource.h"

#include "app/account/signup/MaximumLengthValidator.h"
#include "app/account/signup/SignUpDataSource.h"
#include "app/account/signup/SignUpFormTextFieldTableViewCell.h"
#include "app/analytics/Analytics.h"
#include "app/platform/StringTable.h"

namespace kuldar {

namespace {
// The values are the rows' positions in the form, shared by the field index, fieldRow and
// fieldDidChange. The label takes row 4, which puts the parent's address at 5. A row added here
// also changes the count of 6 that numberOfFieldRows returns.
enum Row { firstNameRow = 0, usernameRow = 1, passwordFieldRow = 2, confirmPasswordRow = 3, explanationRow = 4, parentEmailRow = 5 };
}  // namespace

// The length validator is a child of this object, so it is deleted with it and needs no delete of
// its own.
SignUpUnder13TableViewDataSource::SignUpUnder13TableViewDataSource(QObject* parent)
    : SignUpStoryboardDataSource(parent), firstNameLimit_(new MaximumLengthValidator(maximumFirstNameLength, this)) {
    // explanationRow is skipped, as a label has no text field to reach.
    textFieldIndexArray = {{1, firstNameRow}, {1, usernameRow}, {1, passwordFieldRow}, {1, confirmPasswordRow}, {1, parentEmailRow}};
}

QString SignUpUnder13TableViewDataSource::analyticsScreenTitle() const {
    return Analytics::word(&PageName::under13Details).value_or(QString());
}

QString SignUpUnder13TableViewDataSource::headerText() const { return localized(QStringLiteral("Learner Sign Up")); }

TableViewCell* SignUpUnder13TableViewDataSource::fieldRow(TableView& tableView, const IndexPath& indexPath) {
    switch (indexPath.row) {
    case firstNameRow: {
        SignUpFormTextFieldTableViewCell* cell = textFieldRow(tableView, indexPath, QStringLiteral("First Name"));
        // One validator serves every cell built for this row, so the limit of 50 holds however
        // often the cell is made again.
        if (cell) cell->textField()->setValidator(firstNameLimit_);
        return cell;
    }
    case usernameRow: {
        SignUpFormTextFieldTableViewCell* cell = textFieldRow(tableView, indexPath, QStringLiteral("Username"));
        if (cell) cell->textField()->setInputMethodHints(Qt::ImhNoAutoUppercase);
        return cell;
    }
    case passwordFieldRow: return SignUpStoryboardDataSource::passwordRow(tableView, indexPath, QStringLiteral("Password"));
    case confirmPasswordRow: return SignUpStoryboardDataSource::passwordRow(tableView, indexPath, QStringLiteral("Confirm Password"));
    case explanationRow:
        return labelRow(tableView, indexPath, localized(QStringLiteral("Please enter your parent or guardian's email to complete Sign Up.")));
    case parentEmailRow: {
        SignUpFormTextFieldTableViewCell* cell = textFieldRow(tableView, indexPath, QStringLiteral("Parent Email"));
        if (cell) cell->textField()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
        return cell;
    }
    default: return nullptr;
    }
}

// Text is stored as it comes, valid or not; nothing is judged until validateInputSuccess runs. The
// label's row falls to the default and is ignored.
void SignUpUnder13TableViewDataSource::fieldDidChange(int row, const QString& text) {
    switch (row) {
    case firstNameRow: firstName_ = text; break;
    case usernameRow: username_ = text; break;
    case passwordFieldRow: password_ = text; break;
    case confirmPasswordRow: confirmPassword_ = text; break;
    case parentEmailRow: parentEmail_ = text; break;
    default: break;
    }
}

// Checks run in the order of the rows and stop at the first error. If both the user name and the
// parent's address are bad, the user name's error is the one returned, and the address is looked
// at on a later attempt. An empty result means that every check passed.
std::optional<Error> SignUpUnder13TableViewDataSource::firstError() const {
    if (auto error = validateText(firstName_, QStringLiteral("First Name"))) return error;
    if (auto error = validateText(username_, QStringLiteral("Username"))) return error;
    if (auto error = validateText(password_, QStringLiteral("Password"))) return error;
    // Comes after the check of the password's own text, so an error there is reported before the
    // two entries are handed over together.
    if (auto error = validatePassword(password_, confirmPassword_)) return error;
    return validateEmail(parentEmail_);
}

void SignUpUnder13TableViewDataSource::validateInputSuccess(const std::function<void(const QVariantMap&)>& success,
                                                            const std::function<void(const Error&)>& failure) {
    if (const std::optional<Error> error = firstError()) {
        if (failure) failure(*error);
        return;
    }
    // The confirmation has done its work in firstError and is not passed on. The parent's address
    // goes under the general e-mail key.
    if (success)
        success({{SignUpDataSource::firstNameKey, firstName_},
                 {SignUpDataSource::usernameKey, username_},
                 {SignUpDataSource::passwordKey, password_},
                 {SignUpDataSource::emailKey, parentEmail_}});
}

}  // namespace kuldar
