#pragma once

#include <memory>

namespace kuldar {

class ActivityModel;
class ChallengeModel;

// An activity's details screen as the content lists open it: an activity, or the learner's
// started activity.
class ActivityDetailsScreen {
public:
    virtual ~ActivityDetailsScreen() = default;
    virtual void setActivity(const std::shared_ptr<ActivityModel>& activity) = 0;
    virtual void setChallenge(const std::shared_ptr<ChallengeModel>& challenge) = 0;
};

}  // namespace kuldar
