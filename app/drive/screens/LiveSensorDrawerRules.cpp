/*
 * Turns a drawer state and a pull into offsets, dimming and a next state, keeping nothing between
 * calls. Pull distances count from where the pull began, so a caller passes the state the drawer
 * had then for the whole pull. States arrive as plain numbers, and one outside the enum skips
 * every case and gets the return after the switch.
 */
#include "app/drive/screens/LiveSensorDrawerRules.h"

#include <cmath>

namespace kuldar::LiveSensorDrawerRules {

Placement placementFor(long long state, double panelHeight, double drawerHeight) {
    switch (static_cast<LiveSensorState>(state)) {
    case LiveSensorState::Hidden: return {panelHeight * 0.6 + 40, 0};
    case LiveSensorState::Minimized: return {drawerHeight - titleBarHeight, 0};
    case LiveSensorState::Visible: return {0, 1};
    }
    return {0, 0};
}

std::optional<Placement> pullPlacement(long long state, double pulled, double drawerHeight) {
    const double travel = drawerHeight - titleBarHeight;
    // A drawer with no room to travel stays open rather than dividing by nothing.
    const auto dimmingAt = [travel](double offset) { return travel > 0 ? 1 - offset / travel : 1.0; };
    switch (static_cast<LiveSensorState>(state)) {
    case LiveSensorState::Visible:
        // With a drawer 444 high, travel is 400 and an open drawer follows pulls from -40 to 380.
        if (pulled < -pullUpLimit || pulled > travel - pullDownSlack) return std::nullopt;
        return Placement{pulled, dimmingAt(pulled)};
    case LiveSensorState::Minimized: {
        if (pulled < -travel || pulled > pullDownSlack) return std::nullopt;
        // The minimized drawer already rests at travel, so a pull adds to that: with travel 400, a
        // pull of -100 gives offset 300 and dimming 0.25.
        const double offset = pulled + travel;
        return Placement{offset, dimmingAt(offset)};
    }
    case LiveSensorState::Hidden: break;
    }
    return Placement{0, 0};
}

LiveSensorState pullTarget(long long state, double pulled, double velocity, double drawerHeight) {
    const double speed = std::abs(velocity);
    // For a height of 444 this is 177.6, so a slow pull of -150 leaves a minimized drawer
    // minimized and one of -200 opens it.
    const double settle = settleFraction * drawerHeight;
    switch (static_cast<LiveSensorState>(state)) {
    case LiveSensorState::Minimized:
        if (pulled > 0) return speed < flickSpeed ? LiveSensorState::Minimized : LiveSensorState::Visible;
        return pulled > -settle && speed < flickSpeed ? LiveSensorState::Minimized : LiveSensorState::Visible;
    case LiveSensorState::Visible:
        // Signed: only a fast flick down minimizes an open drawer.
        if (pulled < 0) return velocity < flickSpeed ? LiveSensorState::Visible : LiveSensorState::Minimized;
        return pulled < settle && velocity < flickSpeed ? LiveSensorState::Visible : LiveSensorState::Minimized;
    case LiveSensorState::Hidden: break;
    }
    return LiveSensorState::Minimized;
}

bool directionLockCancels(long long direction, double vx, double vy) {
    if (direction == 1) return std::abs(vx) > std::abs(vy);
    if (direction == 0) return std::abs(vy) > std::abs(vx);
    return false;
}

}  // namespace kuldar::LiveSensorDrawerRules
