#pragma once

#include <QString>

namespace kuldar {

// The computer's player of robot sounds, for the robots that cannot play their sounds themselves
// (TX-5D, TX-4): the wrapper hands it the sound's name. The program runtime, above the wrapper,
// implements it and installs its player at start-up. Main thread only.
class RobotSoundPlayer {
public:
    virtual ~RobotSoundPlayer() = default;

    // Stops the robot sound playing, then plays the named one; a name without a sound plays
    // nothing.
    virtual void playRobotSound(const QString& sound) = 0;
    virtual void stopRobotSound() = 0;

    // The installed player, or none: then robot sounds are silent. Not owned.
    static RobotSoundPlayer* shared();
    static void setShared(RobotSoundPlayer* player);
};

}  // namespace kuldar
