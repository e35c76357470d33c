/*
 * Runs an Apple authorization from the request to the delegate call. signInWithAppleFrom stores
 * the delegate and asks the provider; the completion goes to one of the two
 * authorizationController methods, and an Apple ID continues to completeWithAppleId, which decodes
 * the token and fills in the e-mail. Success and failure both end in report, which looks the
 * delegate up again. Managers made without a provider of their own share the installed one.
 */
#include "app/account/oauth/AppleSignInManager.h"

#include "app/account/oauth/AppleAuthorizationProvider.h"
#include "app/account/oauth/AppleSignInDelegate.h"
#include "app/account/oauth/OAuthSignInUserInfo.h"
#include "app/platform/StringTable.h"
#include "app/platform/UserDefaults.h"
#include "app/foundation/core/Macros.h"

#include <QStringDecoder>

namespace kuldar {

namespace {
// Not owned: whoever installs a provider keeps it alive while it is installed, and installing
// nullptr takes it away.
AppleAuthorizationProvider* installedProvider = nullptr;

// The user reads the same localized message for each of these failures; only the code and the
// untranslated reason tell them apart.
Error unusable(AppleSignInManager::ErrorCode code, const QString& reason) {
    return Error(AppleSignInManager::errorDomain, code, localized(QStringLiteral("Signing in with Apple did not work.")), reason);
}

// Bytes that are no UTF-8 give nullopt instead of text with replacement characters: a single 0xFF
// byte is enough to reject the whole token.
std::optional<QString> utf8Text(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}
}  // namespace

AppleAuthorizationProvider* AppleAuthorizationProvider::installed() { return installedProvider; }

void AppleAuthorizationProvider::install(AppleAuthorizationProvider* provider) { installedProvider = provider; }

AppleSignInManager& AppleSignInManager::shared() {
    static AppleSignInManager manager(UserDefaults::standard());
    return manager;
}

// Neither argument is owned: the defaults are kept by reference and the provider as a plain
// pointer, so both must outlive the manager.
AppleSignInManager::AppleSignInManager(UserDefaults& defaults, AppleAuthorizationProvider* provider)
    : defaults_(defaults), provider_(provider) {}

AppleAuthorizationProvider* AppleSignInManager::provider() const {
    return provider_ ? provider_ : AppleAuthorizationProvider::installed();
}

// AppleSignInDelegate is no QObject, so this is a cast across to another base of the same object.
// It gives nullptr when the object has been destroyed, which empties the QPointer, and when it
// does not implement the interface.
AppleSignInDelegate* AppleSignInManager::appleSignInDelegate() const { return dynamic_cast<AppleSignInDelegate*>(delegate_.data()); }

void AppleSignInManager::signInWithAppleFrom(QObject* delegate) {
    // Set before the provider is looked up, so that the NotAvailable error below already reaches
    // the new delegate.
    delegate_ = delegate;
    AppleAuthorizationProvider* platform = provider();
    if (!platform) {
        report(std::nullopt, std::nullopt, unusable(NotAvailable, QStringLiteral("no Apple sign-in on this platform")));
        return;
    }
    AppleSignInDelegate* listener = appleSignInDelegate();
    // The completion captures this, so the manager must outlive the request. An authorization wins
    // over an error that comes with it; when neither comes, an UnusableCredential error stands in,
    // so the delegate still hears an outcome.
    platform->performRequest({AppleAuthorizationProvider::fullNameScope, AppleAuthorizationProvider::emailScope},
                             listener ? listener->presentationAnchorForAuthorizationController() : nullptr,
                             [this](const std::optional<AppleAuthorization>& authorization, const std::optional<Error>& error) {
                                 if (authorization)
                                     authorizationControllerDidCompleteWithAuthorization(*authorization);
                                 else
                                     authorizationControllerDidCompleteWithError(error.value_or(unusable(UnusableCredential, {})));
                             });
}

void AppleSignInManager::authorizationControllerDidCompleteWithAuthorization(const AppleAuthorization& authorization) {
    if (const auto* appleId = std::get_if<AppleIdCredential>(&authorization)) {
        completeWithAppleId(*appleId);
    } else if (std::holds_alternative<ApplePasswordCredential>(authorization)) {
        Macros::DebugLog(QStringLiteral("ASPasswordCredential"));
        report(std::nullopt, std::nullopt, unusable(UnusableCredential, QStringLiteral("a saved password")));
    } else {
        report(std::nullopt, std::nullopt, unusable(UnusableCredential, QStringLiteral("an unknown credential")));
    }
}

// The token is a secret: no log line carries it, nor the bytes it came as.
void AppleSignInManager::completeWithAppleId(const AppleIdCredential& credential) {
    if (!credential.identityToken) {
        Macros::DebugLog(QStringLiteral("Unable to fetch identity token."));
        report(std::nullopt, std::nullopt, unusable(NoIdentityToken, QStringLiteral("no identity token")));
        return;
    }
    const std::optional<QString> token = utf8Text(*credential.identityToken);
    if (!token) {
        Macros::DebugLog(QStringLiteral("Unable to serialize id token from data."));
        report(std::nullopt, std::nullopt, unusable(TokenNotText, QStringLiteral("the identity token is no text")));
        return;
    }
    // Only the e-mail is filled in from an earlier authorization. The names pass through as they
    // came and are absent when this credential has none.
    OAuthSignInUserInfo userInfo(OAuthSignInUserInfo::appleService, *token, rememberedEmail(credential), std::nullopt,
                                 credential.givenName, credential.familyName);
    report(userInfo, credential.user, std::nullopt);
}

// The user identifier itself is the key. If user "001" comes with an e-mail, it is stored under
// "001" and replaces an older one; when "001" comes back without an e-mail, the stored one is
// read.
QString AppleSignInManager::rememberedEmail(const AppleIdCredential& credential) {
    if (credential.email) {
        defaults_.setString(credential.user, *credential.email);
        return *credential.email;
    }
    return defaults_.string(credential.user);
}

void AppleSignInManager::authorizationControllerDidCompleteWithError(const Error& error) {
    // Only the domain and the code are logged; the delegate gets the whole error, a cancel
    // included.
    Macros::DebugLog(QStringLiteral("Sign in with Apple errored: %1 %2").arg(error.domain()).arg(error.code()));
    report(std::nullopt, std::nullopt, error);
}

void AppleSignInManager::report(const std::optional<OAuthSignInUserInfo>& userInfo, const std::optional<QString>& user,
                                const std::optional<Error>& error) {
    // A delegate that is gone by now drops the outcome silently.
    if (AppleSignInDelegate* listener = appleSignInDelegate()) listener->appleSignInCompletedWithOAuthInfo(userInfo, user, error);
}

}  // namespace kuldar
