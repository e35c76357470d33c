/*
 * Makes and recognises the challenge sync's errors. An error is identified by its domain together
 * with its code, while the text is only for reading and takes no part in comparisons.
 */
#include "app/content/SyncingError.h"

#include "app/content/service/ServerManager.h"

namespace kuldar {

namespace {

QString describe(SyncingError error) {
    switch (error) {
    case SyncingError::parsing: return QStringLiteral("The service's reply could not be read.");
    case SyncingError::uploadChallenge: return QStringLiteral("The service sent no challenge.");
    case SyncingError::uploadAnswer: return QStringLiteral("The answer could not be sent.");
    case SyncingError::getAnswer: return QStringLiteral("The answer could not be read.");
    case SyncingError::attachProgram: return QStringLiteral("The program cannot be attached.");
    case SyncingError::uploadProgram: return QStringLiteral("The program could not be sent.");
    }
    // Reached only by a value outside the cases. Having no default branch lets the compiler warn
    // when a new case has no text.
    return {};
}

}  // namespace

Error SyncingErrors::error(SyncingError error) { return Error(errorDomain, int(error), describe(error)); }

bool SyncingErrors::is(const Error& error, SyncingError which) { return error.domain() == errorDomain && error.code() == int(which); }

// Matches the service manager's domain and code, so it does not accept errors built by error().
bool SyncingErrors::isCancellation(const Error& error) {
    return error.domain() == ServerManager::errorDomain && error.code() == ServerManager::Cancelled;
}

}  // namespace kuldar
