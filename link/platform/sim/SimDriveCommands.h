#pragma once

namespace kuldar {

class SimRobot;

// The drive device of the version 2 robots, moving the robot's SimMotion: heading, raw-motor,
// tank and remote-control drives, timed and distance drives with the messages that end them,
// stops with the message that the robot has stopped, yaw reset and stabilization. A payload of
// the wrong length is answered "bad data length" and moves nothing.
class SimDriveCommands {
public:
    static void install(SimRobot& robot);
};

}  // namespace kuldar
