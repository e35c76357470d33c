/*
 * Builds the routes of a challenge's requests and hands out the shared manager's service client;
 * the longer routes all extend challengePath, whose trailing slash keeps their parts apart.
 */
#include "app/content/ChallengeService.h"

#include "app/content/challenges/ChallengeModel.h"
#include "app/content/service/ContentAccountLayer.h"
#include "app/content/ContentManager.h"
#include "app/content/service/ServerManager.h"
#include "app/content/service/ServicePaths.h"

namespace kuldar {

bool ChallengeService::isReachable() { return ContentManager::sharedInstance().accounts().isOnlineAndAuthorized(); }

// Looked up through the shared manager on each call and not kept here, so a manager installed
// later is the one asked.
ServerManager& ChallengeService::client() { return ContentManager::sharedInstance().accounts().serviceClient(); }

Error ChallengeService::challengeGone() { return client().errorWithCode(0); }

// A challenge without an identifier raises no error here: its route is built from an empty string.
QString ChallengeService::challengePath(const ChallengeModel& challenge) { return challengePath(challenge.identifier().value_or(QString())); }

QString ChallengeService::challengePath(const QString& identifier) {
    return QStringLiteral("challenges/") + ServicePaths::segment(identifier) + QLatin1Char('/');
}

// The order is written in decimal, so order 2 ends the route in answers/0/2/.
QString ChallengeService::answerPath(const ChallengeModel& challenge, qint64 order) {
    return challengePath(challenge) + QStringLiteral("answers/0/") + QString::number(order) + QLatin1Char('/');
}

QString ChallengeService::attachPath(const ChallengeModel& challenge, const QString& programIdentifier) {
    return challengePath(challenge) + QStringLiteral("add_program/") + ServicePaths::segment(programIdentifier) + QLatin1Char('/');
}

QString ChallengeService::programsPath(const ChallengeModel& challenge) { return challengePath(challenge) + QStringLiteral("programs/"); }

}  // namespace kuldar
