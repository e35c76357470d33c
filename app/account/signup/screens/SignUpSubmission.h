#pragma once

#include "app/account/oauth/OAuthSignInUserInfo.h"
#include "app/account/signup/SignUpAccountType.h"

#include <QDate>
#include <QFuture>
#include <QVariantMap>

#include <optional>

namespace kuldar {

class AccountManager;

// One sign-up's request and what follows it, by account type: which account request carries the
// form's values, the analytics event and properties of a success, and where the user goes next.
// Plain logic, so the form screen only shows its steps.
class SignUpSubmission {
public:
    enum class Next { Verification, OAuthSignInThenPrograms, Programs };

    SignUpSubmission(SignUpAccountType type, QVariantMap data, QDate learnerBirthdate, std::optional<OAuthSignInUserInfo> oAuthUserInfo)
        : type_(type), data_(std::move(data)), birthdate_(learnerBirthdate), oAuth_(std::move(oAuthUserInfo)) {}

    // An under-13 OAuth learner who gave their own address as the parent's: nothing may be sent.
    bool isParentAddressTheLearnersOwn() const;
    // Fails with the service's error; an OAuth type without an OAuth identity fails at once.
    QFuture<void> send(AccountManager& accounts) const;
    std::optional<QString> analyticsEvent() const;
    QVariantMap analyticsProperties() const;
    Next next() const;
    // Whether the verification screen gets the user name and password typed.
    bool keepsCredentials() const;

private:
    QString text(const QString& key) const;
    bool flag(const QString& key) const;
    QFuture<void> sendOAuth(AccountManager& accounts, const OAuthSignInUserInfo& oAuth) const;

    SignUpAccountType type_;
    QVariantMap data_;
    QDate birthdate_;
    std::optional<OAuthSignInUserInfo> oAuth_;
};

}  // namespace kuldar
