#pragma once

#include "app/activities/model/ChallengeModel.h"
#include "app/content/records/ProgramModel.h"

#include <QFuture>

#include <memory>

namespace kuldar {

class ContentAccountLayer;

// The user's program attached to a challenge, on the device and on the service: which it is, a
// new one attached (uploaded first when the service has not got it), the attached one taken off.
// Requests go only when the service can be reached with a sign-in; otherwise the service's side
// fails at once with the offline error and the challenge sync sends it later.
//
// Main thread, default store.
class ChallengePrograms {
public:
    explicit ChallengePrograms(ContentAccountLayer& accounts) : accounts_(accounts) {}

    // The stored program whose identifier the challenge holds, or none.
    static ProgramModelPtr challengeProgram(const ChallengeModel& challenge);
    // Attaches the stored program on the service: uploaded first when it waits to be sent (a
    // failed upload leaves it waiting), then POST "challenges/<id>/add_program/<program>/".
    // Resolves with the program as the service now knows it.
    QFuture<ProgramModelPtr> saveNewProgram(const std::shared_ptr<ChallengeModel>& challenge, const ProgramModelPtr& program);
    // Takes the attached program off: on the service first (DELETE of the same route) when the
    // service knows the challenge, then here (the challenge holds no program). Without an
    // attached program nothing happens.
    QFuture<void> resetToDefaultProgram(const std::shared_ptr<ChallengeModel>& challenge);
    static void didResetToDefaultProgram(ChallengeModel& challenge);

private:
    static QString attachPath(const ChallengeModel& challenge, const ProgramModel& program);
    QFuture<ProgramModelPtr> uploadWhenWaiting(const ProgramModelPtr& program);

    ContentAccountLayer& accounts_;
};

}  // namespace kuldar
