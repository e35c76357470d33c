#pragma once

// The engine's events are the link core's: callables taking (sender, payload), delivered from a
// snapshot of the list, so that a handler may destroy the sender while the event is delivered.
#include "link/util/Event.h"

namespace firmware_updater {

using kuldar::Event;

// The payload of an event that carries nothing.
struct EventArgs {};

}  // namespace firmware_updater
