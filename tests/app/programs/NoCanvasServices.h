/*
 * Do-nothing implementations of the canvas screen's robot and content interfaces, which let a
 * suite build that screen with neither hardware nor network behind it: commands are ignored and
 * questions answered with no.
 */
#pragma once

#include "app/platform/Futures.h"
#include "app/program/canvas/CanvasContent.h"
#include "app/program/canvas/CanvasRobotControl.h"

namespace kuldar::test {

// The program screen's services for suites that only open it: no robot, and no content service.
class NoCanvasRobot : public CanvasRobotControl {
public:
    bool isRobotConnected() const override { return false; }
    void disconnectFromRobot() override {}
    RobotProgramDelegate* programDelegate() const override { return delegate; }
    void setProgramDelegate(RobotProgramDelegate* programDelegate) override { delegate = programDelegate; }
    void enableColorDetection(bool) override {}
    void turnOnRobotLights() override {}
    // Not owned here; null until a delegate is set, and then handed back unchanged.
    RobotProgramDelegate* delegate = nullptr;
};

class NoCanvasContent : public CanvasContent {
public:
    bool isTutorialProgram(const ProgramModel&) const override { return false; }
    bool isFirstProgram(const ProgramModel&) const override { return false; }
    QFuture<ProgramFileModelPtr> downloadProgramFileForProgram(const ProgramModelPtr&) override {
        // Already failed when returned, so a caller waiting on the download gets an error at once.
        return Futures::failed<ProgramFileModelPtr>(Error("ContentManager", 0, "none"));
    }
    void resolvePendingUploads() override {}
};

}  // namespace kuldar::test
