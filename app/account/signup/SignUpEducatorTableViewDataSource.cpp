#include "app/account/signup/SignUpEducatorTableViewDataSource.h"

#include "app/account/signup/InfoFormTableViewCell.h"
#include "app/analytics/Analytics.h"
#include "app/platform/StringTable.h"

namespace kuldar {

const QString SignUpEducatorTableViewDataSource::signatureMessage = QStringLiteral(
    "By signing your name, you confirm that you agree to our Terms of Use, Privacy Policy, and Quev Privacy Policy. "
    "You also confirm that you have been authorized by your school to allow students to use Kuldar software and are "
    "authorized to create accounts on their behalf.");

const QString SignUpEducatorTableViewDataSource::softwareConsentMessage = QStringLiteral(
    "\u2022 I confirm that proper consent has been obtained for my students to use the Kuldar software.\n"
    "\u2022 I confirm that I am authorized by my school to create accounts on behalf of my students.");

QString SignUpEducatorTableViewDataSource::analyticsScreenTitle() const {
    return Analytics::word(&PageName::instructorDetails).value_or(QString());
}

QList<int> SignUpEducatorTableViewDataSource::makeTextFieldTags() const {
    return {firstNameTag, lastNameTag, usernameTag, emailTag, passwordTag, confirmPasswordTag, schoolOrOrganizationTag, signatureTag};
}

QString SignUpEducatorTableViewDataSource::titleForHeaderCell() const { return localized(QStringLiteral("Create Your Teacher Account")); }

QString SignUpEducatorTableViewDataSource::messageForSignature() const { return localized(signatureMessage); }

QString SignUpEducatorTableViewDataSource::messageForSoftwareConsent() const { return localized(softwareConsentMessage); }

void SignUpEducatorTableViewDataSource::configAdditionalInfoFormCell(InfoFormTableViewCell& cell) {
    cell.updateConfigForTextFieldsForAdditionalInfo();
    SignUpDataSource::configAdditionalInfoFormCell(cell);
}

void SignUpEducatorTableViewDataSource::setAdditionalInfo(const QString& text, int tag) {
    if (tag == schoolOrOrganizationTag) schoolOrganizationName_ = text;
}

std::optional<Error> SignUpEducatorTableViewDataSource::validateAdditionalInfo() const {
    return validateText(schoolOrganizationName_, QStringLiteral("School or Organization Name"));
}

void SignUpEducatorTableViewDataSource::validationSuccess(const SuccessBlock& success) {
    if (!success) return;
    QVariantMap values = parentValues();
    values.insert(schoolOrOrganizationKey, schoolOrganizationName_);
    success(values);
}

}  // namespace kuldar
