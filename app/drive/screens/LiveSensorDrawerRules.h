#pragma once

#include <optional>

namespace kuldar {

// Where the live sensor drawer rests: hidden below the screen, minimized to its title bar, or
// open over a dimmed canvas. The numbers are those the panel's owner stores.
enum class LiveSensorState : long long { Hidden = 0, Minimized = 1, Visible = 2 };

// The drawer's resting places and what a pull of it decides, as plain arithmetic the panel and
// the tests share. Offsets are points below the panel's bottom edge; positive pulls go down.
namespace LiveSensorDrawerRules {

inline constexpr double titleBarHeight = 44;
inline constexpr double flickSpeed = 500;      // points per second
inline constexpr double pullUpLimit = 40;      // how far a visible drawer follows a pull up
inline constexpr double pullDownSlack = 20;    // how far a minimized drawer follows a pull down
inline constexpr double settleFraction = 0.4;  // of the drawer's height

struct Placement {
    double offset = 0;
    double dimming = 0;
};

// The resting offset and dimming of a state; any other value rests at 0, undimmed.
Placement placementFor(long long state, double panelHeight, double drawerHeight);

// Where a pull that has come `pulled` points from its start puts the drawer, or none when it
// is out of the state's range and the drawer stays where it was.
std::optional<Placement> pullPlacement(long long state, double pulled, double drawerHeight);

// The state a pull ends in, from its distance and its vertical speed (signed, down positive).
LiveSensorState pullTarget(long long state, double pulled, double velocity, double drawerHeight);

// Whether a pan bound to one direction (0 horizontal, 1 vertical, else none) gives up the
// gesture for moving more the other way; equal speeds keep it.
bool directionLockCancels(long long direction, double vx, double vy);

}  // namespace LiveSensorDrawerRules

}  // namespace kuldar
