#include "app/account/signup/SignUpOver13TableViewDataSource.h"

#include "app/account/signup/InfoFormTableViewCell.h"
#include "app/account/signup/MaximumLengthValidator.h"
#include "app/analytics/Analytics.h"
#include "app/platform/StringTable.h"
#include "app/ui/kit/cells/SecureFormTableViewCell.h"
#include "app/ui/kit/views/ViewTag.h"

namespace kuldar {

QString SignUpOver13TableViewDataSource::analyticsScreenTitle() const {
    return Analytics::word(&PageName::studentDetails).value_or(QString());
}

QList<int> SignUpOver13TableViewDataSource::makeTextFieldTags() const {
    return {firstNameTag, usernameTag, emailTag, passwordTag, confirmPasswordTag};
}

QString SignUpOver13TableViewDataSource::titleForHeaderCell() const { return localized(QStringLiteral("Create Your Learner Account")); }

void SignUpOver13TableViewDataSource::configInfoFormCell(InfoFormTableViewCell& cell) {
    cell.updateConfigForTextFieldsForTypeAccount(true);
    removeAndAddNewTargetForTextFieldIn(cell.containerStackView());
}

void SignUpOver13TableViewDataSource::configSecureFormCell(SecureFormTableViewCell& cell) {
    cell.updateConfig();
    SignUpDataSource::configSecureFormCell(cell);
}

QValidator* SignUpOver13TableViewDataSource::validatorForTextField(const TextField& field) {
    if (ViewTag::of(&field) != firstNameTag) return nullptr;
    if (!firstNameLimit_) firstNameLimit_ = new MaximumLengthValidator(maximumFirstNameLength, this);
    return firstNameLimit_;
}

void SignUpOver13TableViewDataSource::validationSuccess(const SuccessBlock& success) {
    if (!success) return;
    success({{firstNameKey, firstName()},
             {usernameKey, username()},
             {passwordKey, password()},
             {emailKey, email()},
             {subscribeToEmailUpdatesKey, subscribeToEmailUpdates()},
             {termOfUseKey, isAgreeWithTermOfUse()},
             {privacyPolicyKey, isAgreeWithPrivacyPolicy()}});
}

}  // namespace kuldar
