#include "app/account/signup/SignUpDataSource.h"

#include "app/foundation/core/Macros.h"

namespace kuldar {

std::optional<Error> SignUpDataSource::validateLastName() const { return validateText(lastName_, QStringLiteral("Last Name")); }

std::optional<Error> SignUpDataSource::validateSignature() const {
    QString name = Macros::trovString(QStringLiteral("Your Signature*"), QStringLiteral("Your Signature field placeholder"));
    return validateText(signature_, name.remove(u'*'));
}

std::optional<Error> SignUpDataSource::firstError() const {
    if (auto error = validateText(firstName_, QStringLiteral("First Name"))) return error;
    if (auto error = validateLastName()) return error;
    if (auto error = validateText(username_, QStringLiteral("Username"))) return error;
    if (auto error = validateEmail(email_)) return error;
    if (auto error = validateText(password_, QStringLiteral("Password"))) return error;
    if (auto error = validatePassword(password_, confirmPassword_)) return error;
    if (auto error = validateAdditionalInfo()) return error;
    if (!isAgreeWithTermOfUse_) return errorForTermOfUse();
    if (!isAgreeWithPrivacyPolicy_) return errorForPrivacyPolicy();
    if (!isAgreeWithKuldarConsent()) return errorForSoftwareConsent();
    return validateSignature();
}

void SignUpDataSource::validateInputSuccess(const SuccessBlock& success, const FailureBlock& failure) {
    if (const std::optional<Error> error = firstError()) {
        if (failure) failure(*error);
        return;
    }
    validationSuccess(success);
}

}  // namespace kuldar
