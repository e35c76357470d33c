/*
 * Carries one browser sign-in through the OAuth code flow and answers its completion at most once.
 * The constructor wires flow and handler; start sets the time-out and grants, the flow asks
 * openBrowser to show the page, callbackReceived checks what comes back, and tokensReceived reads
 * the user from the ID token. Failures go through fail, and each outcome ends in answer, which
 * closes everything before calling the completion. The answered_ flag makes late signals harmless,
 * so an object serves a single sign-in.
 */
#include "app/account/oauth/LoopbackAuthorization.h"

#include "app/account/oauth/IdTokenClaims.h"
#include "app/account/oauth/LoopbackReplyHandler.h"
#include "app/account/oauth/Pkce.h"
#include "app/platform/StringTable.h"
#include "app/platform/UrlOpener.h"

#include <QLoggingCategory>
#include <QOAuth2AuthorizationCodeFlow>

namespace kuldar {

namespace {
Q_LOGGING_CATEGORY(googleLog, "kuldar.google")

QString decoded(const QVariant& value) { return QUrl::fromPercentEncoding(value.toString().toUtf8()); }
}  // namespace

// The state is cut from a second, separately made verifier: it travels in the browser's address,
// and taking it from verifier_ would reveal part of the secret that PKCE holds back until the
// token request.
LoopbackAuthorization::LoopbackAuthorization(const GoogleClientConfiguration& configuration, const QStringList& scopes,
                                             GoogleSignInClient::Completion completion, QObject* parent)
    : QObject(parent),
      completion_(std::move(completion)),
      handler_(new LoopbackReplyHandler(this)),
      flow_(new QOAuth2AuthorizationCodeFlow(this)),
      verifier_(Pkce::makeVerifier()),
      state_(QString::fromLatin1(Pkce::makeVerifier().left(32))) {
    configureFlow(configuration, scopes);
}

LoopbackAuthorization::~LoopbackAuthorization() {
    // The posted time-out captures this, so it must not outlive the object. The queue may already
    // be gone at shutdown, hence the check; a timeout_ of 0 means nothing is pending.
    if (timeout_ && MainQueue::isInstalled()) MainQueue::shared().cancel(timeout_);
}

void LoopbackAuthorization::configureFlow(const GoogleClientConfiguration& configuration, const QStringList& scopes) {
    // OpenID Connect returns an ID token only for the scope "openid", which tokensReceived depends
    // on. With "profile" and "email" the request reads "openid profile email"; a scope named twice
    // is sent once.
    QStringList requested{QStringLiteral("openid")};
    for (const QString& scope : scopes)
        if (!requested.contains(scope)) requested.append(scope);
    flow_->setClientIdentifier(configuration.clientID);
    flow_->setAuthorizationUrl(configuration.authorizationUrl);
    flow_->setAccessTokenUrl(configuration.tokenUrl);
    flow_->setScope(requested.join(QLatin1Char(' ')));
    flow_->setState(state_);
    // Qt 6.4's flow knows no PKCE: the challenge goes with the authorization request and the
    // verifier with the code.
    flow_->setModifyParametersFunction([this](QAbstractOAuth::Stage stage, QMultiMap<QString, QVariant>* parameters) {
        if (stage == QAbstractOAuth::Stage::RequestingAuthorization) {
            parameters->insert(QStringLiteral("code_challenge"), Pkce::challengeFor(verifier_));
            parameters->insert(QStringLiteral("code_challenge_method"), Pkce::method());
        } else if (stage == QAbstractOAuth::Stage::RequestingAccessToken) {
            parameters->insert(QStringLiteral("code_verifier"), verifier_);
        }
    });
    flow_->setReplyHandler(handler_);
    connect(flow_, &QAbstractOAuth::authorizeWithBrowser, this, &LoopbackAuthorization::openBrowser);
    connect(handler_, &QAbstractOAuthReplyHandler::callbackReceived, this, &LoopbackAuthorization::callbackReceived);
    connect(handler_, &QAbstractOAuthReplyHandler::tokensReceived, this, &LoopbackAuthorization::tokensReceived);
    // A refused code produces no tokens, so without this connection only the time-out would end
    // the sign-in.
    connect(handler_, &LoopbackReplyHandler::tokenRequestFailed, this, [this](const QString& error, const QString&) {
        qCWarning(googleLog) << "The token endpoint refused the code:" << error;
        fail(GoogleSignInClient::Unknown, error);
    });
}

// Without the application's client identifier the provider can only show an error page, and the
// user would wait for the time-out.
void LoopbackAuthorization::start() {
    // Calls answer directly, because fail would replace this message with its general one.
    if (flow_->clientIdentifier().isEmpty()) {
        answer(std::nullopt, Error(GoogleSignInClient::errorDomain, GoogleSignInClient::Unknown,
                                   localized(QStringLiteral("Signing in with Google is not set up for this installation.")),
                                   QStringLiteral("no client identifier configured")));
        return;
    }
    if (!handler_->isListening()) {
        fail(GoogleSignInClient::Unknown, QStringLiteral("no loopback port"));
        return;
    }
    // Posted before grant, because a browser that cannot be opened may fail during that call, and
    // abandon can only cancel a time-out that timeout_ already names.
    timeout_ = MainQueue::shared().postAfter(timeout, [this] {
        // This entry has already run, so it is cleared first and abandon does not cancel it again.
        timeout_ = 0;
        fail(GoogleSignInClient::Canceled, QStringLiteral("no answer in time"));
    });
    flow_->grant();
}

// Unlike abandon, this still calls the completion, with Canceled; after an earlier answer it does
// nothing.
void LoopbackAuthorization::cancel() { fail(GoogleSignInClient::Canceled, QStringLiteral("replaced")); }

// Ends the sign-in silently: answered_ blocks later answers, the handler closes and the time-out
// is cancelled. Calling it again is harmless.
void LoopbackAuthorization::abandon() {
    answered_ = true;
    handler_->close();
    if (timeout_) MainQueue::shared().cancel(timeout_);
    timeout_ = 0;
}

void LoopbackAuthorization::openBrowser(const QUrl& url) {
    if (!UrlOpener::shared().open(url)) fail(GoogleSignInClient::Unknown, QStringLiteral("no browser"));
}

// The flow checks the answer too, but drops a wrong one with only a warning: the user would wait
// for the time-out.
void LoopbackAuthorization::callbackReceived(const QVariantMap& values) {
    const QString error = values.value(QStringLiteral("error")).toString();
    if (!error.isEmpty()) {
        // A user who declines arrives as "access_denied" and becomes Canceled; another value, such
        // as "server_error", becomes Unknown with that value as the reason.
        fail(error == QLatin1String("access_denied") ? GoogleSignInClient::Canceled : GoogleSignInClient::Unknown, error);
        return;
    }
    // Values are percent-decoded before the check, so "4%2Fab" counts as "4/ab". A matching state
    // with a code needs nothing here: the flow itself trades the code for tokens, and
    // tokensReceived takes over.
    if (decoded(values.value(QStringLiteral("state"))) != state_ || decoded(values.value(QStringLiteral("code"))).isEmpty())
        fail(GoogleSignInClient::Unknown, QStringLiteral("the answer does not belong to this sign-in"));
}

void LoopbackAuthorization::tokensReceived(const QVariantMap& tokens) {
    // A reply without "id_token" gives an empty string, which userOf rejects, so it fails like an
    // unreadable token.
    const std::optional<GoogleUser> user = IdTokenClaims::userOf(tokens.value(QStringLiteral("id_token")).toString());
    if (!user) {
        fail(GoogleSignInClient::Unknown, QStringLiteral("no ID token"));
        return;
    }
    answer(user, std::nullopt);
}

// Canceled has its own message and the other codes share one; the reason stays untranslated.
void LoopbackAuthorization::fail(int code, const QString& reason) {
    const QString message = code == GoogleSignInClient::Canceled ? localized(QStringLiteral("The sign-in was cancelled."))
                                                                  : localized(QStringLiteral("Signing in with Google did not work."));
    answer(std::nullopt, Error(GoogleSignInClient::errorDomain, code, message, reason));
}

void LoopbackAuthorization::answer(const std::optional<GoogleUser>& user, const std::optional<Error>& error) {
    if (answered_) return;
    // Closing comes before the completion, so one that starts a new sign-in at once, as
    // GoogleSignInManager's restart does, finds this one finished. Nothing here touches the object
    // after the call.
    abandon();
    if (completion_) completion_(user, error);
}

}  // namespace kuldar
