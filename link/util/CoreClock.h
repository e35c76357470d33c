#pragma once

// The link core's clock: seconds since its start point, counted in whole milliseconds.
namespace kuldar {

// The time since the clock's start point in seconds, as a 32-bit float counted in whole
// milliseconds. Time comes from the installed main queue (MainQueue::shared().now(), so tests
// run on virtual time), or from the steady clock while no queue is installed. Until the first
// restart the start point is the first reading. When the time source changes (a queue is
// installed, replaced or removed) the start point moves to the present of the new source, so
// the clock never mixes two time lines. Any thread may call it.
float coreClockSeconds();

// Sets the start point to the present. The core calls it when it installs its Bluetooth LE
// platform callback.
void restartCoreClock();

}  // namespace kuldar
