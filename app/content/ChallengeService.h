#pragma once

#include <QString>

namespace kuldar {

class ChallengeModel;
class Error;
class ServerManager;

// Where a challenge's operations reach the content service: the shared content manager's client,
// whether it may be asked now (reachable and signed in: a request without the token would sign
// the user out), and the routes of one challenge, each identifier one path segment.
class ChallengeService {
public:
    static bool isReachable();
    static ServerManager& client();
    // The service client's error of code 0: what a load answers once its challenge is deleted.
    static Error challengeGone();

    static QString challengePath(const ChallengeModel& challenge);
    static QString challengePath(const QString& identifier);
    static QString answerPath(const ChallengeModel& challenge, qint64 order);
    static QString attachPath(const ChallengeModel& challenge, const QString& programIdentifier);
    static QString programsPath(const ChallengeModel& challenge);
};

}  // namespace kuldar
