#pragma once

#include "app/program/editor/EditorRobotManager.h"

namespace kuldar {

class RobotManager;

// The editor screen's runs and robot queries carried out by the robot manager.
class RobotManagerEditorRunner : public EditorRobotManager {
public:
    explicit RobotManagerEditorRunner(RobotManager& robotManager) : robotManager_(robotManager) {}

    void initializeRobotHeadingForProgram() override;
    void runProgram(const QString& code) override;
    void stopProgram() override;
    bool isRobotConnected() const override;
    int robotType() const override;
    void setSensorDelegate(RobotSensorDelegate* delegate) override;
    void clearSensorDelegate(RobotSensorDelegate* delegate) override;

private:
    RobotManager& robotManager_;
    // The manager does not say whom it tells; this is the screen this runner made its listener.
    RobotSensorDelegate* sensorDelegate_ = nullptr;
};

}  // namespace kuldar
