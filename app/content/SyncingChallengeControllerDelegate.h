#pragma once

namespace kuldar {

// Told once when a challenge sync run is over (not when it is cancelled).
class SyncingChallengeControllerDelegate {
public:
    virtual ~SyncingChallengeControllerDelegate() = default;
    virtual void didFinishSyncChallenges() = 0;
};

}  // namespace kuldar
