#pragma once

#include <QFuture>

#include <memory>

namespace kuldar {

class ChallengeModel;

// What a started activity asks of the activity manager: the activity's details fetched and
// attached to the challenge, its answers bound to the steps. The activity manager installs itself
// here when it is made; until then a started challenge comes back without details.
class ActivityDetailsLoading {
public:
    virtual ~ActivityDetailsLoading() = default;

    // Settles with the challenge.
    virtual QFuture<std::shared_ptr<ChallengeModel>> loadActivityDetailsForChallenge(const std::shared_ptr<ChallengeModel>& challenge,
                                                                                     bool forceLoad) = 0;

    // The installed loader (not owned), or none.
    static ActivityDetailsLoading* shared();
    static void install(ActivityDetailsLoading* loading);
};

}  // namespace kuldar
