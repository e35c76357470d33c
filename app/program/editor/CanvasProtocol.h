#pragma once

#include "app/content/records/ProgramModel.h"
#include "app/platform/Error.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace kuldar {

class CanvasDelegate;
class EditorBridge;

// What the program screen asks of the canvas it embeds (the editor screen): set-up, the program,
// runs, leaving, and the robot manager's reports of a run, which the program screen hears as the
// robot manager's program delegate and passes on unchanged. Main thread.
class CanvasProtocol {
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

    // The robot manager's reports of a run.
    virtual void programWillStart() = 0;
    virtual void programDidStart() = 0;
    virtual void programDidFailWithError(const Error& error) = 0;
    virtual void programWillStop() = 0;
    virtual void programDidStop() = 0;
    virtual void programRuntimeError(const Error& error) = 0;
    virtual void programStartLoadingAnimationsWithFramesCount(std::uint64_t framesCount) = 0;
    virtual void programIsLoadingAnimationWithFrameIndex(std::uint64_t frameIndex) = 0;
    virtual void programLoadingAnimationSuccess(bool inReady) = 0;
    virtual void programLoadingAnimationFailure(bool inReady) = 0;
};

}  // namespace kuldar
