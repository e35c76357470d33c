#pragma once

#include <QString>

namespace kuldar {

class RobotSensorDelegate;

// What the editor screen asks of the robot manager: the program runs, the robot's model and
// connection, and the colour readings while no program runs. The application's is
// RobotManagerEditorRunner; tests give their own. Main thread.
class EditorRobotManager {
public:
    virtual ~EditorRobotManager() = default;

    virtual void initializeRobotHeadingForProgram() = 0;
    // Runs the code on the ready robot; otherwise the program delegate hears error 30001.
    virtual void runProgram(const QString& code) = 0;
    virtual void stopProgram() = 0;
    virtual bool isRobotConnected() const = 0;
    // RobotType of the connected robot; 0 for none.
    virtual int robotType() const = 0;
    // The screen hears colour readings; clearing lets go only of that screen (another may have
    // taken its place since).
    virtual void setSensorDelegate(RobotSensorDelegate* delegate) = 0;
    virtual void clearSensorDelegate(RobotSensorDelegate* delegate) = 0;
};

}  // namespace kuldar
