#pragma once

namespace kuldar {

class SimRobot;

// The commands every simulated robot answers from the start, in its generation's protocol: ping,
// versions, sleep (and wake), and the commands the link core sends while it initialises a robot.
class SimStandardCommands {
public:
    static void install(SimRobot& robot);

private:
    static void installVersion1(SimRobot& robot);
    static void installVersion2(SimRobot& robot);
    static void installInitialisationDialogue(SimRobot& robot);
};

}  // namespace kuldar
