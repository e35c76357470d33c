#pragma once

#include "link/platform/sim/SimIoCommands.h"

namespace kuldar {

class SimRobot;

// The colour a person would see on a simulated robot's main light: the RGB LED of the first
// generation; on the newer robots the LEDs the application writes a program's main light to (the
// Zuno's middle group, the droids' and the rover's front lights), and the Kest's LED matrix
// where it shows a colour. Black when the light is off.
class SimMainLight {
public:
    static SimRgb colourOf(SimRobot& robot);
};

}  // namespace kuldar
