// The account requests of AccountManager that sign nobody in: the sign-up forms, the terms after
// an OAuth sign-in, the parent's permissions, the activation e-mail, the sign-up defaults, the
// age and password checks and the account's deletion. The bodies carry passwords and tokens:
// they go to the service client only, which logs no body.
#include "app/account/AccountManager.h"

#include "app/account/AccountRequests.h"
#include "app/platform/FutureFlatten.h"
#include "app/platform/Futures.h"

#include <QJsonObject>

namespace kuldar {

namespace {

// Used by all four learner forms, with or without a guardian's address; educators and parents
// share the general path below.
const QString learnerSignUpPath = QStringLiteral("registration/student/vpc/");
const QString signUpPath = QStringLiteral("registration/");

// None and an empty text look the same to the service, but the key stays in the body. Only
// addScreenName leaves a key out.
QString textOrEmpty(const std::optional<QString>& text) { return text.value_or(QString()); }

// The OAuth forms name the user only when the sign-in gave a name.
void addScreenName(QVariantMap& body, const std::optional<QString>& username) {
    if (username) body.insert(QStringLiteral("screen_name"), *username);
}

// The part shared by the OAuth forms: two entries, or three when there is a user name. The callers
// insert their own fields afterwards; a repeated key would overwrite the value set here, so keep
// the two sets of names apart.
QVariantMap oAuthBody(const QString& service, const QString& oAuthToken, const std::optional<QString>& username) {
    QVariantMap body{{QStringLiteral("oauth_channel"), service}, {QStringLiteral("oauth_token"), oAuthToken}};
    addScreenName(body, username);
    return body;
}

}  // namespace

// Months and days are padded to two digits: 7 March 2014 becomes "2014-03-07". An invalid date
// gives an empty text, which would be sent as it is.
QString AccountManager::birthdateText(const QDate& birthdate) { return birthdate.toString(QStringLiteral("yyyy-MM-dd")); }

// The eight sign-up forms below end here. The reply goes back to the caller untouched and no
// credentials are made from it, so a new account still has to sign in.
QFuture<QJsonValue> AccountManager::signUp(const QString& path, const QVariantMap& body) { return post(path, body); }

// The guardian's address goes out as "email_guardian" and the learner's own address is not asked
// for. No newsletter choice or consent is part of this form.
QFuture<QJsonValue> AccountManager::learnerSubmitSignUpWithApprovalWithFirstName(const std::optional<QString>& firstName, const QDate& birthdate,
                                                                                 const std::optional<QString>& username,
                                                                                 const std::optional<QString>& password,
                                                                                 const std::optional<QString>& parentEmail) {
    return signUp(learnerSignUpPath, {{QStringLiteral("birthdate"), birthdateText(birthdate)},
                                      {QStringLiteral("email_guardian"), textOrEmpty(parentEmail)},
                                      {QStringLiteral("first_name"), textOrEmpty(firstName)},
                                      {QStringLiteral("password"), textOrEmpty(password)},
                                      {QStringLiteral("screen_name"), textOrEmpty(username)}});
}

// Unlike the password form with approval, this one carries the learner's own address beside the
// guardian's. The OAuth token takes the place of a password.
QFuture<QJsonValue> AccountManager::learnerSubmitSignUpWithApprovalWithService(const QString& service, const QString& oAuthToken,
                                                                               const std::optional<QString>& firstName, const QDate& birthdate,
                                                                               const std::optional<QString>& username,
                                                                               const std::optional<QString>& email,
                                                                               const std::optional<QString>& parentEmail) {
    QVariantMap body = oAuthBody(service, oAuthToken, username);
    body.insert(QVariantMap{{QStringLiteral("birthdate"), birthdateText(birthdate)},
                 {QStringLiteral("email"), textOrEmpty(email)},
                 {QStringLiteral("email_guardian"), textOrEmpty(parentEmail)},
                 {QStringLiteral("first_name"), textOrEmpty(firstName)}});
    return signUp(learnerSignUpPath, body);
}

// The form without a guardian: the learner's own address, the newsletter choice and both consents.
// A refused consent is sent as false rather than left out or checked here, so judging it is left
// to the service.
QFuture<QJsonValue> AccountManager::learnerSignUpWithFirstName(const std::optional<QString>& firstName, const QDate& birthdate,
                                                               const std::optional<QString>& username, const std::optional<QString>& password,
                                                               const std::optional<QString>& email, bool subscribeToEmailUpdates, bool termOfUse,
                                                               bool privacy) {
    return signUp(learnerSignUpPath, {{QStringLiteral("birthdate"), birthdateText(birthdate)},
                                      {QStringLiteral("email"), textOrEmpty(email)},
                                      {QStringLiteral("first_name"), textOrEmpty(firstName)},
                                      {QStringLiteral("password"), textOrEmpty(password)},
                                      {QStringLiteral("screen_name"), textOrEmpty(username)},
                                      {QStringLiteral("send_digest_emails"), subscribeToEmailUpdates},
                                      {QStringLiteral("toc"), termOfUse},
                                      {QStringLiteral("privacy_policy"), privacy}});
}

// Sends the newsletter choice but, unlike the password form, neither "toc" nor "privacy_policy";
// the signature of this method has no parameter for them.
QFuture<QJsonValue> AccountManager::learnerSignUpWithService(const QString& service, const QString& oAuthToken,
                                                             const std::optional<QString>& firstName, const QDate& birthdate,
                                                             const std::optional<QString>& username, const std::optional<QString>& email,
                                                             bool subscribeToEmailUpdates) {
    QVariantMap body = oAuthBody(service, oAuthToken, username);
    body.insert(QVariantMap{{QStringLiteral("birthdate"), birthdateText(birthdate)},
                 {QStringLiteral("email"), textOrEmpty(email)},
                 {QStringLiteral("first_name"), textOrEmpty(firstName)},
                 {QStringLiteral("send_digest_emails"), subscribeToEmailUpdates}});
    return signUp(learnerSignUpPath, body);
}

// Goes to the same path as a parent's sign-up. What sets the two apart in the body is that this
// one has "school" and no "guardian" entry.
QFuture<QJsonValue> AccountManager::educatorSignUpWithFirstName(const std::optional<QString>& firstName, const std::optional<QString>& lastName,
                                                                const std::optional<QString>& username, const std::optional<QString>& password,
                                                                const std::optional<QString>& email, bool subscribeToEmailUpdates,
                                                                const QString& signature, const QString& schoolOrOrganization, bool termOfUse,
                                                                bool privacy, bool softwareConsent) {
    return signUp(signUpPath, {{QStringLiteral("email"), textOrEmpty(email)},
                               {QStringLiteral("first_name"), textOrEmpty(firstName)},
                               {QStringLiteral("last_name"), textOrEmpty(lastName)},
                               {QStringLiteral("password"), textOrEmpty(password)},
                               {QStringLiteral("screen_name"), textOrEmpty(username)},
                               {QStringLiteral("send_digest_emails"), subscribeToEmailUpdates},
                               {QStringLiteral("school"), schoolOrOrganization},
                               {QStringLiteral("signature"), signature},
                               {QStringLiteral("toc"), termOfUse},
                               {QStringLiteral("privacy_policy"), privacy},
                               {QStringLiteral("quev_consent"), softwareConsent}});
}

// Carries both names but no school, signature or consents, which only the educator's password form
// sends.
QFuture<QJsonValue> AccountManager::educatorSignUpWithService(const QString& service, const QString& oAuthToken,
                                                              const std::optional<QString>& firstName, const std::optional<QString>& lastName,
                                                              const std::optional<QString>& username, const std::optional<QString>& email,
                                                              bool subscribeToEmailUpdates) {
    QVariantMap body = oAuthBody(service, oAuthToken, username);
    body.insert(QVariantMap{{QStringLiteral("email"), textOrEmpty(email)},
                 {QStringLiteral("first_name"), textOrEmpty(firstName)},
                 {QStringLiteral("last_name"), textOrEmpty(lastName)},
                 {QStringLiteral("send_digest_emails"), subscribeToEmailUpdates}});
    return signUp(signUpPath, body);
}

QFuture<QJsonValue> AccountManager::parentSignUpWithFirstName(const std::optional<QString>& firstName, const std::optional<QString>& lastName,
                                                              const std::optional<QString>& username, const std::optional<QString>& password,
                                                              const std::optional<QString>& email, bool subscribeToEmailUpdates,
                                                              const QString& signature, bool termOfUse, bool privacy, bool softwareConsent) {
    // "guardian" is the fixed mark of a parent's account on the path shared with educators;
    // without it the body would read like an educator's. These nine fields go to every service
    // version.
    QVariantMap body{{QStringLiteral("email"), textOrEmpty(email)},
                     {QStringLiteral("guardian"), true},
                     {QStringLiteral("password"), textOrEmpty(password)},
                     {QStringLiteral("screen_name"), textOrEmpty(username)},
                     {QStringLiteral("send_digest_emails"), subscribeToEmailUpdates},
                     {QStringLiteral("signature"), signature},
                     {QStringLiteral("toc"), termOfUse},
                     {QStringLiteral("privacy_policy"), privacy},
                     {QStringLiteral("quev_consent"), softwareConsent}};
    // Earlier services refuse a parent's names.
    if (requests_ && requests_->isEqualOrGreaterThanRequiredVersion()) {
        // Inserted only after the version check, so a service of version 2.0.0 or later gets
        // eleven fields and an earlier one gets nine. The names are dropped without telling the
        // caller.
        body.insert(QStringLiteral("first_name"), textOrEmpty(firstName));
        body.insert(QStringLiteral("last_name"), textOrEmpty(lastName));
    }
    return signUp(signUpPath, body);
}

// Takes no first or last name, so no version check is needed here. The "guardian" mark is sent as
// in the password form.
QFuture<QJsonValue> AccountManager::parentSignUpWithService(const QString& service, const QString& oAuthToken,
                                                            const std::optional<QString>& username, const std::optional<QString>& email,
                                                            bool subscribeToEmailUpdates) {
    QVariantMap body = oAuthBody(service, oAuthToken, username);
    body.insert(QVariantMap{{QStringLiteral("email"), textOrEmpty(email)},
                 {QStringLiteral("guardian"), true},
                 {QStringLiteral("send_digest_emails"), subscribeToEmailUpdates}});
    return signUp(signUpPath, body);
}

// Without an OAuth sign-in waiting for the terms there is no path to accept them on.
QFuture<bool> AccountManager::registerAcceptTerms(bool acceptTerms, bool subscribeToEmailUpdates) {
    // Fails at once with code 2, before anything is sent; code 1 below means that the manager went
    // away while the service was answering.
    if (!acceptTermsLoginURL_) return Futures::failed<bool>(Error(errorDomain, 2, QStringLiteral("No sign-in waits for the terms.")));
    // Copied because the member may change before the reply comes; the terms and the profile fetch
    // then still use the same path.
    const QString path = *acceptTermsLoginURL_;
    const QVariantMap body{{QStringLiteral("accept_terms"), acceptTerms}, {QStringLiteral("send_digest_emails"), subscribeToEmailUpdates}};
    // The continuation itself returns a future, and flatten joins the two, so the caller waits for
    // the profile and not just for the accepted terms. When the post fails the continuation is
    // skipped: no profile is fetched and the caller gets that error.
    return Futures::flatten(post(path, body).then([this, guard = alive(), path](const QJsonValue&) {
        if (guard.expired()) throw Error(errorDomain, 1, QStringLiteral("The account manager has gone."));
        // Relies on the credentials kept by the OAuth sign-in that left this path; nothing here
        // creates them. The reply to the terms is not looked at, only that it succeeded.
        return internalLoginWithURL(path);
    }));
}

// The two public requests differ only in the group they name. It travels as a parameter of a GET,
// so the text must match the service's group name exactly.
QFuture<QJsonValue> AccountManager::requestParentPermission(const QString& group) {
    return get(QStringLiteral("vpc/request-parent-permission/"), {{QStringLiteral("group"), group}});
}

QFuture<QJsonValue> AccountManager::requestParentPublishingPermission() { return requestParentPermission(publicCreatorsGroup); }

QFuture<QJsonValue> AccountManager::requestParentCommentPermission() { return requestParentPermission(postCommentsGroup); }

QFuture<QJsonValue> AccountManager::resendActivationEmail(const std::optional<QString>& value, bool isEmailAddress) {
    // The key follows the kind of value: "sam" with `isEmailAddress` false is sent as {"username":
    // "sam"}. The name is "username" here, not the "screen_name" of the sign-up forms.
    const QString key = isEmailAddress ? QStringLiteral("email") : QStringLiteral("username");
    return post(QStringLiteral("resend_activation/"), {{key, textOrEmpty(value)}});
}

// The stored value has three states. None means no usable answer yet, so a later call asks again;
// true and false both count as answered and stop further requests. The future carries no value:
// callers read shouldAutoCheckNewsletter() once it settles.
QFuture<void> AccountManager::getAutoCheckNewsletterSettings() {
    if (shouldAutoCheckNewsletter_) return Futures::ready();
    return get(QStringLiteral("registration/fields/"))
        .then([this, guard = alive()](const QJsonValue& reply) {
            if (guard.expired()) return;
            // A reply that is no object turns into an empty one, so the lookup finds nothing
            // instead of failing. Only a real boolean is kept; anything else leaves the setting at
            // none.
            const QJsonValue digest = reply.toObject().value(QStringLiteral("set_email_digest"));
            if (digest.isBool()) shouldAutoCheckNewsletter_ = digest.toBool();
        })
        .onFailed([this, guard = alive()](const Error&) {
            // The false stored here counts as an answer, so a failed request is not repeated by
            // later calls. Handling the error also lets the returned future end normally.
            if (!guard.expired()) shouldAutoCheckNewsletter_ = false;
        });
}

QFuture<std::optional<bool>> AccountManager::checkAgeOfContent(const QDate& birthdate) {
    // The continuation uses no member, so it needs no guard against the manager going away.
    return get(QStringLiteral("registration/age/"), {{QStringLiteral("birthdate"), birthdateText(birthdate)}}).then([](const QJsonValue& reply) {
        const QJsonValue young = reply.toObject().value(QStringLiteral("is_child_young"));
        // {"is_child_young": true} gives true, while {} or {"is_child_young": 1} gives none. A
        // failed request is not turned into none: its error reaches the caller, who can tell "did
        // not say" from "could not ask".
        return young.isBool() ? std::optional<bool>(young.toBool()) : std::nullopt;
    });
}

// The password travels as a parameter and not in the route. The reply is passed on without being
// judged, and neither the credentials nor the session change whatever it says.
QFuture<QJsonValue> AccountManager::verifyPassword(const QString& password) {
    return sendToVersion2("POST", QStringLiteral("/users/password"), {{QStringLiteral("password"), password}});
}

// The order matters: the request goes out while the user is still signed in, and the session ends
// only after the service has agreed. An error skips the continuation, leaving the user, the
// credentials and the content as they were.
QFuture<void> AccountManager::deleteAccount() {
    return Futures::flatten(sendToVersion2("DELETE", QStringLiteral("/user"), {}).then([this, guard = alive()](const QJsonValue&) {
        // With the manager gone there is no session left to end, and the account is already
        // deleted, so this counts as success. registerAcceptTerms fails in the same place because
        // it would owe its caller a user-changed flag.
        if (guard.expired()) return Futures::ready();
        // The true asks for the user's content to be cleared as well. Because of flatten, the
        // caller's future settles after this sign-out and not as soon as the service replies.
        return excuteUserAction(UserAction::AccountDeleted, true);
    }));
}

}  // namespace kuldar
