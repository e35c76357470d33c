#include "app/account/signup/SignUpParentTableViewDataSource.h"

#include "app/analytics/Analytics.h"
#include "app/platform/StringTable.h"

namespace kuldar {

const QString SignUpParentTableViewDataSource::signatureMessage = QStringLiteral(
    "By signing your name, you confirm that you agree to our Terms of Use, Privacy Policy, and Quev Privacy Policy. "
    "You also confirm that you have reached the age of majority/adulthood, are the parent or legal guardian of any child "
    "you add and manage on Kuldar Quev, and provide parental consent for your child or children to use Kuldar software.");

const QString SignUpParentTableViewDataSource::softwareConsentMessage = QStringLiteral(
    "\u2022 I confirm that I have reached the age of majority/adulthood in my country of residence and I am the parent "
    "or legal guardian of any child I add and manage on Kuldar Quev.\n"
    "\u2022 I provide parental consent for my child or children to use Kuldar software.");

QString SignUpParentTableViewDataSource::analyticsScreenTitle() const {
    return Analytics::word(&PageName::parentDetails).value_or(QString());
}

QString SignUpParentTableViewDataSource::titleForHeaderCell() const {
    return localized(QStringLiteral("Create Your Parent/Guardian Account"));
}

QString SignUpParentTableViewDataSource::messageForSignature() const { return localized(signatureMessage); }

QString SignUpParentTableViewDataSource::messageForSoftwareConsent() const { return localized(softwareConsentMessage); }

QVariantMap SignUpParentTableViewDataSource::parentValues() const {
    QVariantMap values = agreementValues();
    values.insert({{firstNameKey, firstName()},
                   {lastNameKey, lastName()},
                   {usernameKey, username()},
                   {passwordKey, password()},
                   {emailKey, email()},
                   {subscribeToEmailUpdatesKey, subscribeToEmailUpdates()},
                   {signatureKey, signature()}});
    return values;
}

void SignUpParentTableViewDataSource::validationSuccess(const SuccessBlock& success) {
    if (success) success(parentValues());
}

}  // namespace kuldar
