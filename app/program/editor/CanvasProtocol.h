#pragma once

#include "app/content/records/ProgramModel.h"
#include "app/robot/RobotProgramDelegate.h"

#include <QDateTime>
#include <QString>

namespace kuldar {

class CanvasDelegate;
class EditorBridge;

// What the program screen asks of the canvas it embeds (the editor screen): set-up, the program,
// runs, leaving, and the robot manager's reports of a run (RobotProgramDelegate), which the program
// screen hears as the robot manager's program delegate and passes on unchanged. Main thread.
class CanvasProtocol : public RobotProgramDelegate {
public:
    virtual ~CanvasProtocol() = default;

    // Makes the page bridge; the page loads once per call.
    virtual void initializeCanvas() = 0;
    virtual ProgramModelPtr program() const = 0;
    virtual void setProgram(const ProgramModelPtr& program) = 0;
    // Not owned: the program screen, which outlives its canvas.
    virtual CanvasDelegate* delegate() const = 0;
    virtual void setDelegate(CanvasDelegate* delegate) = 0;
    virtual QDateTime sessionStart() const = 0;
    virtual void setSessionStart(const QDateTime& start) = 0;
    virtual bool isTutorialProgram() const = 0;
    virtual void setIsTutorialProgram(bool isTutorial) = 0;
    virtual EditorBridge* editorBridge() const = 0;

    virtual void startProgram() = 0;
    virtual void stopProgram() = 0;
    virtual void updateProgramIdentifier(const QString& identifier) = 0;
    virtual void cancelEditing() = 0;
    virtual void exitCanvas() = 0;
    virtual void reloadProgram() = 0;
};

}  // namespace kuldar
