#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace kuldar {

// What the Clever page makes of an address it is about to load. Clever sends the user back to an
// address under the configured Clever address whose path ends in the application's token and the
// account type: only the configured scheme, host and port count, with a path under the configured
// path, so that an address that merely mentions it (in its query, another host) signs nobody in.
struct CleverRedirect {
    enum class Kind {
        Other,          // anything else: the browser decides
        FamilyAccount,  // Clever's site of family accounts, which cannot sign in here
        SignIn,         // the redirect with its token and type
        Incomplete,     // a redirect without both: nothing to sign in with
    };

    Kind kind = Kind::Other;
    QString token;
    QString type;

    // The token is the first path segment under the Clever address, the type the last one.
    static CleverRedirect classify(const QUrl& address, const QUrl& cleverUrl, const QString& familyHost);
};

}  // namespace kuldar
