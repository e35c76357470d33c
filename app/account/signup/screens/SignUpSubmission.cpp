/*
 * Turns an account type and the values collected for it into one account request, and answers what
 * to track and where to go after it succeeds. The password types read the form's map, while the
 * OAuth types take most values from the signed-in identity. Everything is held by value and every
 * method is const, so a copy can be kept until the request ends and still give the same answers.
 * The caller has to ask isParentAddressTheLearnersOwn before send, which doesn't check it itself.
 */
#include "app/account/signup/screens/SignUpSubmission.h"

#include "app/account/AccountManager.h"
#include "app/account/signup/SignUpDataSource.h"
#include "app/analytics/Analytics.h"
#include "app/platform/Error.h"
#include "app/platform/Futures.h"

namespace kuldar {

namespace {

// Drops the result, so that requests with different result types can all be returned as
// QFuture<void>. An exception in the future passes through, since a continuation taking the value
// is skipped on failure.
template <typename T>
QFuture<void> done(QFuture<T> future) {
    return future.then([](const T&) {});
}

// A word that is not available becomes an empty string rather than an error.
QString word(std::optional<QString> PropertyValue::*field) { return Analytics::word(field).value_or(QString()); }
QString key(std::optional<QString> PropertyKey::*field) { return Analytics::word(field).value_or(QString()); }

}  // namespace

// A name absent from the map gives an invalid QVariant and so an empty string. A missing field is
// therefore sent as empty and not refused here.
QString SignUpSubmission::text(const QString& name) const { return data_.value(name).toString(); }

// A missing answer counts as not ticked.
bool SignUpSubmission::flag(const QString& name) const { return data_.value(name).toBool(); }

bool SignUpSubmission::isParentAddressTheLearnersOwn() const {
    // Only this type has two addresses to compare: the identity's own and the one typed into the
    // form. The match is exact, letter case included.
    return type_ == SignUpAccountTypeLearnerUnder13OAuth && oAuth_ && oAuth_->email == text(SignUpDataSource::emailKey);
}

QFuture<void> SignUpSubmission::send(AccountManager& accounts) const {
    using D = SignUpDataSource;
    switch (type_) {
    case SignUpAccountTypeLearnerUnder13:
        // The under-13 request carries no newsletter or consent answers, unlike the other three
        // password types.
        return done(accounts.learnerSubmitSignUpWithApprovalWithFirstName(text(D::firstNameKey), birthdate_, text(D::usernameKey),
                                                                         text(D::passwordKey), text(D::emailKey)));
    case SignUpAccountTypeLearner:
        return done(accounts.learnerSignUpWithFirstName(text(D::firstNameKey), birthdate_, text(D::usernameKey), text(D::passwordKey),
                                                        text(D::emailKey), flag(D::subscribeToEmailUpdatesKey), flag(D::termOfUseKey),
                                                        flag(D::privacyPolicyKey)));
    case SignUpAccountTypeParent:
        return done(accounts.parentSignUpWithFirstName(text(D::firstNameKey), text(D::lastNameKey), text(D::usernameKey),
                                                       text(D::passwordKey), text(D::emailKey), flag(D::subscribeToEmailUpdatesKey),
                                                       text(D::signatureKey), flag(D::termOfUseKey), flag(D::privacyPolicyKey),
                                                       flag(D::softwareConsentKey)));
    case SignUpAccountTypeEducator:
        return done(accounts.educatorSignUpWithFirstName(text(D::firstNameKey), text(D::lastNameKey), text(D::usernameKey),
                                                         text(D::passwordKey), text(D::emailKey), flag(D::subscribeToEmailUpdatesKey),
                                                         text(D::signatureKey), text(D::schoolOrOrganizationKey), flag(D::termOfUseKey),
                                                         flag(D::privacyPolicyKey), flag(D::softwareConsentKey)));
    // Accepting the terms needs no identity, so it is handled before the check for one below.
    // Acceptance is sent as a fixed true; only the newsletter answer comes from the form.
    case SignUpAccountTypeAcceptTerms: return done(accounts.registerAcceptTerms(true, flag(D::subscribeToEmailUpdatesKey)));
    default: break;
    }
    // The types without a case above arrive here. Without an identity they fail through the
    // future, not by a throw, so the caller has a single error path.
    if (!oAuth_) return Futures::failed<void>(Error(QStringLiteral("Sign Up"), 0, QStringLiteral("The sign-in to complete is missing.")));
    return sendOAuth(accounts, *oAuth_);
}

// Expects that send has already ruled out the password types and a missing identity; a type that
// is still unknown ends in the default's failed future.
QFuture<void> SignUpSubmission::sendOAuth(AccountManager& accounts, const OAuthSignInUserInfo& oAuth) const {
    using D = SignUpDataSource;
    const bool subscribe = flag(D::subscribeToEmailUpdatesKey);
    switch (type_) {
    case SignUpAccountTypeLearnerUnder13OAuth:
        // The identity's address and the typed one travel as separate arguments. Swapping them
        // would still compile, as would mixing up many of the neighbouring strings.
        return done(accounts.learnerSubmitSignUpWithApprovalWithService(oAuth.service, oAuth.token, oAuth.firstName, birthdate_,
                                                                        oAuth.displayName, oAuth.email, text(D::emailKey)));
    case SignUpAccountTypeLearnerOAuth:
        return done(accounts.learnerSignUpWithService(oAuth.service, oAuth.token, oAuth.firstName, birthdate_, oAuth.displayName,
                                                      oAuth.email, subscribe));
    case SignUpAccountTypeParentOAuth:
        return done(accounts.parentSignUpWithService(oAuth.service, oAuth.token, oAuth.displayName, oAuth.email, subscribe));
    case SignUpAccountTypeEducatorOAuth:
        return done(accounts.educatorSignUpWithService(oAuth.service, oAuth.token, oAuth.firstName, oAuth.lastName, oAuth.displayName,
                                                       oAuth.email, subscribe));
    default: return Futures::failed<void>(Error(QStringLiteral("Sign Up"), 0, QStringLiteral("Unknown account type.")));
    }
}

// Password and OAuth sign-ups of one role share an event and are told apart by the properties.
// Accepting the terms registers nobody, so it gives no event.
std::optional<QString> SignUpSubmission::analyticsEvent() const {
    switch (type_) {
    case SignUpAccountTypeLearnerUnder13:
    case SignUpAccountTypeLearnerUnder13OAuth:
    case SignUpAccountTypeLearner:
    case SignUpAccountTypeLearnerOAuth: return Analytics::word(&EventName::studentRegistered);
    case SignUpAccountTypeParent:
    case SignUpAccountTypeParentOAuth: return Analytics::word(&EventName::parentRegistered);
    case SignUpAccountTypeEducator:
    case SignUpAccountTypeEducatorOAuth: return Analytics::word(&EventName::instructorRegistered);
    default: return std::nullopt;
    }
}

QVariantMap SignUpSubmission::analyticsProperties() const {
    // Without a service name the property is still sent, with an empty value.
    const QString service = oAuth_ ? oAuth_->analyticsServiceName().value_or(QString()) : QString();
    const QString typeKey = key(&PropertyKey::type);
    const QString verification = key(&PropertyKey::needsVerification);
    // The type property holds the role for a password sign-up but the service for an OAuth one.
    // Only learners carry the verification property: yes under 13, no otherwise. An under-13 OAuth
    // learner thus gives the service and yes, a parent with a password just the parent word.
    switch (type_) {
    case SignUpAccountTypeLearnerUnder13: return {{typeKey, word(&PropertyValue::learner)}, {verification, word(&PropertyValue::yes)}};
    case SignUpAccountTypeLearnerUnder13OAuth: return {{typeKey, service}, {verification, word(&PropertyValue::yes)}};
    case SignUpAccountTypeLearner: return {{typeKey, word(&PropertyValue::learner)}, {verification, word(&PropertyValue::no)}};
    case SignUpAccountTypeLearnerOAuth: return {{typeKey, service}, {verification, word(&PropertyValue::no)}};
    case SignUpAccountTypeParent: return {{typeKey, word(&PropertyValue::parent)}};
    case SignUpAccountTypeEducator: return {{typeKey, word(&PropertyValue::educator)}};
    case SignUpAccountTypeParentOAuth:
    case SignUpAccountTypeEducatorOAuth: return {{typeKey, service}};
    default: return {};
    }
}

// Meant to be asked after a successful send. The default takes the four password types and also
// the under-13 OAuth learner, who goes to verification instead of being signed in at once like the
// other OAuth types.
SignUpSubmission::Next SignUpSubmission::next() const {
    switch (type_) {
    case SignUpAccountTypeLearnerOAuth:
    case SignUpAccountTypeParentOAuth:
    case SignUpAccountTypeEducatorOAuth: return Next::OAuthSignInThenPrograms;
    case SignUpAccountTypeAcceptTerms: return Next::Programs;
    default: return Next::Verification;
    }
}

bool SignUpSubmission::keepsCredentials() const {
    // These are the types whose request contains a typed user name and password. A new password
    // type has to be added here too, or the verification screen gets empty strings.
    return type_ == SignUpAccountTypeLearnerUnder13 || type_ == SignUpAccountTypeLearner || type_ == SignUpAccountTypeParent ||
           type_ == SignUpAccountTypeEducator;
}

}  // namespace kuldar
