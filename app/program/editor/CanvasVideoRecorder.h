#pragma once

#include "app/content/records/ProgramModel.h"

#include <QDateTime>
#include <QString>

namespace kuldar {

class VideoRecorderDelegate;
class ViewController;

// What the editor screen asks of the camera recorder that films a run over the program screen
// (the activities' screen, the scene "Program" / "VideoRecorderViewController"). Main thread.
class CanvasVideoRecorder {
public:
    static inline const QString sceneIdentifier = QStringLiteral("VideoRecorderViewController");

    virtual ~CanvasVideoRecorder() = default;

    // The recorder's screen, which alerts and panels are shown from while it covers the editor.
    virtual ViewController& recorderScreen() = 0;
    virtual bool isPresented() const = 0;
    // Ready to start (true) or running (false).
    virtual void updateRunButtonState(bool readyToStart) = 0;
    virtual void setProgram(const ProgramModelPtr& program) = 0;
    virtual void setStartTime(const QDateTime& start) = 0;
    // Not owned.
    virtual void setDelegate(VideoRecorderDelegate* delegate) = 0;
    virtual void presentRobotConnectionHelp() = 0;
    // Shows the recorder in a window of its own over the program screen.
    virtual void presentInWindow() = 0;
};

}  // namespace kuldar
