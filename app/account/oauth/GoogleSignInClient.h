#pragma once

#include "app/platform/Error.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace kuldar {

// What the Google sign-in client is made with: the application's client identifiers and where
// Google asks for consent and hands out tokens.
struct GoogleClientConfiguration {
    QString clientID;
    QString serverClientID;
    QUrl authorizationUrl;
    QUrl tokenUrl;
};

// The identity an interactive Google sign-in gives.
struct GoogleUser {
    QString idToken;
    std::optional<QString> email;
    std::optional<QString> givenName;
    std::optional<QString> familyName;
};

// The interactive Google sign-in: one sign-in at a time, answered once with a user or an error of
// `errorDomain`. The application's client runs in the system browser (LoopbackGoogleSignInClient);
// tests answer with their own.
class GoogleSignInClient {
public:
    static inline const QString errorDomain = QStringLiteral("com.google.GIDSignIn");
    enum ErrorCode : int {
        Unknown = -1,
        Keychain = -2,
        HasNoAuthInKeychain = -4,
        Canceled = -5,
    };
    using Completion = std::function<void(const std::optional<GoogleUser>& user, const std::optional<Error>& error)>;

    virtual ~GoogleSignInClient() = default;
    // A sign-in under way is answered Canceled first.
    virtual void signIn(const GoogleClientConfiguration& configuration, const QStringList& scopes, Completion completion) = 0;
    // Forgets the signed-in user and ends a sign-in under way without answering it.
    virtual void signOut() = 0;
};

}  // namespace kuldar
