/*
 * Runs the class-code sign-in as a chain of asynchronous account calls, where a registration's
 * reply starts the login and the login's reply starts the token sign-in. The class code and family
 * id are the state the steps share. The id comes from the class details, so those must have loaded
 * before a sign-in can record it. Progress and results reach the screen as signals, with busy sent
 * before an account call and idle sent before the signal that reports the result.
 */
#include "app/classes/signin/RurorivadSignInChain.h"

#include "app/account/AccountManager.h"
#include "app/classes/signin/RurorivadError.h"
#include "app/foundation/core/Macros.h"
#include "app/platform/FutureEnding.h"

namespace kuldar {

namespace {
const QString signingIn = QStringLiteral("Signing in...");

// An answer the chain cannot go on with is a failure the user is told of, never a silent stop.
Error unusableReply() { return Error(QStringLiteral("RurorivadSignIn"), 0, Macros::trovString(QStringLiteral("An unexpected error has occurred."))); }
}  // namespace

RurorivadSignInChain::RurorivadSignInChain(AccountManager& accounts, QObject* parent) : QObject(parent), accounts_(accounts) {}

void RurorivadSignInChain::loadClassDetails() {
    // Returning before busy matters: no call follows that could send the matching idle.
    if (!code_) return;
    emit busy(Macros::trovString(QStringLiteral("Loading..."), QStringLiteral("loading text")));
    Futures::handleToEnd(
        accounts_.rurorivadDetailsWithClassCode(*code_), this,
        [this](const QJsonObject& reply) {
            const ClassDetails details = ClassDetails::fromReply(reply);
            // A reply without a name leaves the account manager's current one, while the family id
            // below is overwritten even by none, so an id from an earlier class does not linger
            // here.
            if (details.name) accounts_.setCurrentClassName(details.name);
            familyId_ = details.familyId;
            emit idle();
            emit detailsLoaded(details);
        },
        [this](const Error& error) {
            emit idle();
            emit detailsFailed(error);
        },
        [this] { emit idle(); });
}

void RurorivadSignInChain::registerLearner(const QString& firstName, const QString& initial, bool collision) {
    if (!code_) return;
    emit busy(Macros::trovString(signingIn, QStringLiteral("signing in loading text")));
    // The names are captured by value because the references are gone when the reply arrives. A
    // good reply sends no idle here, as signIn goes straight on with the same busy text.
    Futures::handleToEnd(
        accounts_.rurorivadRegistrationWithClassCode(*code_, firstName, initial, collision), this,
        [this, firstName, initial](const QJsonObject& reply) { registrationReplied(reply, firstName, initial); },
        [this, firstName, initial](const Error& error) { registrationFailed(error, firstName, initial); }, [this] { emit idle(); });
}

// The login goes with the names as the service spelled them; a reply without them signs in with
// the typed ones rather than leaving the learner registered but not signed in.
void RurorivadSignInChain::registrationReplied(const QJsonObject& reply, const QString& firstName, const QString& initial) {
    const QJsonValue first = reply.value(QStringLiteral("first_name"));
    const QJsonValue last = reply.value(QStringLiteral("last_name"));
    // Both names must be strings, or both typed ones are used: a first_name of "Ann" with a null
    // last_name does not mix the two sources.
    if (first.isString() && last.isString()) signIn(first.toString(), last.toString());
    else signIn(firstName, initial);
}

void RurorivadSignInChain::registrationFailed(const Error& error, const QString& firstName, const QString& initial) {
    emit idle();
    // A code that is no known refusal gives an empty optional, which equals neither case and so
    // ends in signInFailed.
    const std::optional<RurorivadError> refusal = rurorivadErrorFromRawValue(error.code());
    if (refusal == RurorivadError::existingUser) emit existingUser(firstName, initial);
    else if (refusal == RurorivadError::archivedClass) emit archivedClass();
    else emit signInFailed(error);
}

void RurorivadSignInChain::signIn(const QString& firstName, const QString& initial) {
    if (!code_) return;
    emit busy(Macros::trovString(signingIn, QStringLiteral("signing in loading text")));
    Futures::handleToEnd(
        accounts_.rurorivadLoginWithClassCode(*code_, firstName, initial), this,
        [this](const QJsonObject& reply) { signInWithTokenReply(reply); }, [this](const Error& error) { failed(error); },
        [this] { emit idle(); });
}

void RurorivadSignInChain::signInWithTokenReply(const QJsonObject& reply) {
    const QJsonValue token = reply.value(QStringLiteral("token"));
    if (!token.isString()) {
        failed(unusableReply());
        return;
    }
    Futures::handleToEnd(
        accounts_.loginWithRurorivadToken(token.toString()), this,
        [this](bool) {
            // Recorded only once the token is accepted, and before signedIn, so a listener already
            // finds the class in the account manager.
            if (code_) accounts_.setCurrentClassCode(code_);
            if (familyId_) accounts_.setCurrentFamilyId(familyId_);
            emit idle();
            emit signedIn();
        },
        [this](const Error& error) { failed(error); }, [this] { emit idle(); });
}

void RurorivadSignInChain::failed(const Error& error) {
    emit idle();
    emit signInFailed(error);
}

}  // namespace kuldar
