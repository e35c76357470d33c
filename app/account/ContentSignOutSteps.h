#pragma once

#include <functional>

namespace kuldar {

class AccountManager;

// The content layer's part of a sign-out, added to the account manager at start-up. The
// challenge sync stops first, on every sign-out, so that nothing of it is sent or written once
// the token and the data go. A sign-out that clears then deletes the user's programs and sensor
// samples, and after them the user's challenges, so that the next person on the device starts
// with none of them. The sensor store lies above the content layer: the application adds its step.
struct ContentSignOutSteps {
    std::function<void()> cancelChallengeSync;
    std::function<void()> clearPrograms;
    std::function<void()> clearChallenges;
    std::function<void()> clearSensorSamples;  // after the programs; none: no step

    // The steps of the shared sync controller, content manager and activity manager, each found
    // when its step runs; no sensor step.
    static ContentSignOutSteps shared();
    // Adds the steps to the account manager: sync, programs, sensor samples, challenges.
    void addTo(AccountManager& accounts) const;
};

}  // namespace kuldar
