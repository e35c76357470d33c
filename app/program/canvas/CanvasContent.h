#pragma once

#include "app/content/records/ProgramFileModel.h"
#include "app/content/records/ProgramModel.h"

#include <QFuture>

namespace kuldar {

// What the program screen asks of the content manager: which tutorial a program is, the file of
// a program that has none on this computer, and the upload of programs changed offline. Main
// thread.
class CanvasContent {
public:
    virtual ~CanvasContent() = default;
    virtual bool isTutorialProgram(const ProgramModel& program) const = 0;
    virtual bool isFirstProgram(const ProgramModel& program) const = 0;
    // Fails with the reason when the file cannot be had.
    virtual QFuture<ProgramFileModelPtr> downloadProgramFileForProgram(const ProgramModelPtr& program) = 0;
    virtual void resolvePendingUploads() = 0;
};

}  // namespace kuldar
